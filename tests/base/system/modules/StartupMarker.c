/* A DLL whose start-up code leaves a mark: it creates the file named by the
   environment variable SETUP_TEST_MODULE_MARKER. Tests use it to see whether
   reading the DLL ran any of its code. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        char path[MAX_PATH];
        if (GetEnvironmentVariableA("SETUP_TEST_MODULE_MARKER", path, MAX_PATH)) {
            HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
            if (file != INVALID_HANDLE_VALUE) {
                CloseHandle(file);
            }
        }
    }
    return TRUE;
}
