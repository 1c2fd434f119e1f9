/* Stands in for programs that the setup program starts (the registration
   tool, the programs of the script). It appends one line to the file named by
   SETUP_TEST_RECORD: its command line, a "|" and the show state it was given
   (-1 when none). With SETUP_TEST_RECORD_SLEEP it first waits that many
   milliseconds, so tests can tell whether they were waited for. With
   SETUP_TEST_RECORD_FOLDER set, the line ends with a "|" and the folder it
   was started in. With SETUP_TEST_RECORD_PROGRAM set, the line ends with a
   "|" and the path of the program itself, which tells a copy of it from
   another: both record the same command line. With SETUP_TEST_RECORD_PARENT
   set, the line ends with a "|", the id of the process it was started
   under, a "|", whether it runs elevated (1, 0, or -1 when its token says
   nothing), a "|" and the variable's value, which names the environment it
   was given. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <tlhelp32.h>

static DWORD parentId(void) {
    PROCESSENTRY32 entry;
    DWORD parent = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    BOOL more;
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    entry.dwSize = sizeof(entry);
    for (more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId()) {
            parent = entry.th32ParentProcessID;
        }
    }
    CloseHandle(snapshot);
    return parent;
}

static int elevated(void) {
    HANDLE token;
    TOKEN_ELEVATION elevation;
    DWORD size = 0;
    int result = -1;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return -1;
    }
    if (GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size)) {
        result = elevation.TokenIsElevated ? 1 : 0;
    }
    CloseHandle(token);
    return result;
}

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
    if (GetEnvironmentVariableA("SETUP_TEST_RECORD_PARENT", pause, sizeof(pause))) {
        snprintf(line + strlen(line), sizeof(line) - strlen(line), "|%lu|%d|%s", (unsigned long)parentId(), elevated(),
                 pause);
    }
    fprintf(record, "%s\r\n", line);
    fclose(record);
    return 0;
}
