/*
 * Looks up mciSendStringA in winmm.dll once, on the first call, and passes each command to it only
 * if that lookup succeeded.
 */
#include "TrayDevice.h"

#include <windows.h>

namespace {
using MciSendString = DWORD(WINAPI*)(const char*, char*, UINT, HWND);
}

void sendTrayCommand(const char* command) {
    static MciSendString send = [] {
        HMODULE winmm = LoadLibraryW(L"winmm.dll");
        return winmm ? reinterpret_cast<MciSendString>(reinterpret_cast<void*>(GetProcAddress(winmm, "mciSendStringA")))
                     : nullptr;
    }();
    if (send) {
        send(command, nullptr, 0, nullptr);
    }
}
