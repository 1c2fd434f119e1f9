/* Stands in for programs that the setup program starts (the registration
   tool, the programs of the script). It appends one line to the file named by
   SETUP_TEST_RECORD: its command line, a "|" and the show state it was given
   (-1 when none). With SETUP_TEST_RECORD_SLEEP it first waits that many
   milliseconds, so tests can tell whether they were waited for. With
   SETUP_TEST_RECORD_FOLDER set, the line ends with a "|" and the folder it
   was started in. With SETUP_TEST_RECORD_PROGRAM set, the line ends with a
   "|" and the path of the program itself, which tells a copy of it from
   another: both record the same command line. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

int main(void) {
    char path[MAX_PATH];
    char pause[32];
    char line[4096];
    STARTUPINFOA startup;
    int show = -1;
    FILE* record;

    if (GetEnvironmentVariableA("SETUP_TEST_RECORD_SLEEP", pause, sizeof(pause))) {
        Sleep((DWORD)atoi(pause));
    }
    GetStartupInfoA(&startup);
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        show = startup.wShowWindow;
    }
    if (!GetEnvironmentVariableA("SETUP_TEST_RECORD", path, sizeof(path))) {
        return 1;
    }
    record = fopen(path, "ab");
    if (!record) {
        return 2;
    }
    /* One write for the whole line, so that lines of programs that run at
       the same time do not mix. */
    snprintf(line, sizeof(line), "%s|%d", GetCommandLineA(), show);
    if (GetEnvironmentVariableA("SETUP_TEST_RECORD_FOLDER", pause, sizeof(pause))) {
        char folder[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, folder);
        snprintf(line + strlen(line), sizeof(line) - strlen(line), "|%s", folder);
    }
    if (GetEnvironmentVariableA("SETUP_TEST_RECORD_PROGRAM", pause, sizeof(pause))) {
        char self[MAX_PATH] = "";
        GetModuleFileNameA(NULL, self, MAX_PATH);
        snprintf(line + strlen(line), sizeof(line) - strlen(line), "|%s", self);
    }
    fprintf(record, "%s\r\n", line);
    fclose(record);
    return 0;
}
