#include "uninstall/app/OriginalProcess.h"

#include <windows.h>

OriginalProcess::OriginalProcess(const UninstallOptions& options) {
    if (options.resultHandle) {
        auto handle = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(*options.resultHandle));
        // A number on the command line is trusted only when it names a pipe
        // this process holds.
        if (GetFileType(handle) == FILE_TYPE_PIPE) {
            pipe.reset(handle);
            // Nothing this copy starts gets it.
            SetHandleInformation(handle, HANDLE_FLAG_INHERIT, 0);
        }
    }
    if (options.parentProcess) {
        // Opened now, while the original waits for the exit code: its id
        // cannot have gone to another process yet.
        process.reset(OpenProcess(SYNCHRONIZE, FALSE, *options.parentProcess));
    }
}

void OriginalProcess::reportExitCode(std::uint32_t code) {
    if (!pipe) {
        return;
    }
    unsigned char bytes[4] = {static_cast<unsigned char>(code), static_cast<unsigned char>(code >> 8),
                              static_cast<unsigned char>(code >> 16), static_cast<unsigned char>(code >> 24)};
    DWORD written = 0;
    // An original that has gone reads nothing: there is nobody to tell.
    WriteFile(pipe.get(), bytes, sizeof bytes, &written, nullptr);
    pipe.reset();
}

bool OriginalProcess::waitUntilEnded(DWORD milliseconds) const {
    return !process || WaitForSingleObject(process.get(), milliseconds) == WAIT_OBJECT_0;
}
