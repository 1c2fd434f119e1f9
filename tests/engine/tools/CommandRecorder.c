/* Stands in for programs that the setup program starts (the registration
   tool, the programs of the script). It appends one line to the file named by
   SETUP_TEST_RECORD: its command line, a "|" and the show state it was given
   (-1 when none). With SETUP_TEST_RECORD_SLEEP it first waits that many
   milliseconds, so tests can tell whether they were waited for. With
   SETUP_TEST_RECORD_FOLDER set, the line ends with a "|" and the folder it
   was started in. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void) {
    char path[MAX_PATH];
    char pause[32];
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
    if (GetEnvironmentVariableA("SETUP_TEST_RECORD_FOLDER", pause, sizeof(pause))) {
        char folder[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, folder);
        fprintf(record, "%s|%d|%s\r\n", GetCommandLineA(), show, folder);
    } else {
        fprintf(record, "%s|%d\r\n", GetCommandLineA(), show);
    }
    fclose(record);
    return 0;
}
