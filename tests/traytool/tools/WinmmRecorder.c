/* Stands in for winmm.dll beside the program under test: records every
   mciSendStringA call as "command|return length|callback" in the file named
   by SETUP_TEST_RECORD, and answers success. */
#include <stdio.h>
#include <windows.h>

__declspec(dllexport) DWORD WINAPI mciSendStringA(const char* command, char* answer, UINT length, HWND callback) {
    char path[MAX_PATH];
    FILE* record;
    (void)answer;
    if (GetEnvironmentVariableA("SETUP_TEST_RECORD", path, sizeof(path))) {
        record = fopen(path, "ab");
        if (record) {
            fprintf(record, "%s|%u|%d\r\n", command, length, callback != NULL);
            fclose(record);
        }
    }
    return 0;
}
