/* A component that registers itself as real ones do: DllRegisterServer
   writes a key of its own below HKEY_LOCAL_MACHINE, with the module's path
   in it, and DllUnregisterServer removes the key again. The system's
   registration tool calls them, so the key shows whether the component was
   registered, and is unregistered only while its file is still there. */
#include <windows.h>

static const char kKey[] = "Software\\SetupTestComponent";

static HMODULE self;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) {
        self = instance;
    }
    return TRUE;
}

__declspec(dllexport) HRESULT __stdcall DllRegisterServer(void) {
    char path[MAX_PATH] = "";
    HKEY key;
    GetModuleFileNameA(self, path, MAX_PATH);
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL) != ERROR_SUCCESS) {
        return E_FAIL;
    }
    RegSetValueExA(key, "Module", 0, REG_SZ, (const BYTE*)path, (DWORD)lstrlenA(path) + 1);
    RegCloseKey(key);
    return S_OK;
}

__declspec(dllexport) HRESULT __stdcall DllUnregisterServer(void) {
    LONG status = RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : E_FAIL;
}
