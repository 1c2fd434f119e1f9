#include "uninstall/app/WorkingCopy.h"

#include "base/system/FolderSecurity.h"
#include "base/system/ModuleFolder.h"
#include "base/system/Process.h"
#include "base/system/SystemLibrary.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"
#include "base/text/QuotedCommandLine.h"
#include "uninstall/removal/FileRemoval.h"

#include <windows.h>

namespace {

// The copy's exit code as it writes it into the pipe: four bytes.
std::optional<std::uint32_t> readExitCode(const KernelHandle& pipe) {
    unsigned char bytes[4] = {};
    DWORD total = 0;
    while (total < sizeof bytes) {
        DWORD got = 0;
        // Ends with an error once the copy's end of the pipe is closed.
        if (!ReadFile(pipe.get(), bytes + total, sizeof bytes - total, &got, nullptr) || got == 0) {
            return std::nullopt;
        }
        total += got;
    }
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

std::optional<std::uint32_t> runWorkingCopy(const UninstallOptions& options, const std::string& installationFolder,
                                            const std::string& temporaryFolder) {
    // Others may add files to the temporary folder (the system's, for a
    // program run by a deployment tool): the copy's folder lets them add
    // nothing the copy could load.
    std::string folder = createPrivateFolder(temporaryFolder, "uninstall");
    if (folder.empty()) {
        return std::nullopt;
    }
    std::string self = modulePath();
    std::string selfFolder, selfName;
    splitPath(self, selfFolder, selfName);
    std::string copy = joinPath(folder, selfName.c_str());
    if (!CopyFileW(widen(self).c_str(), widen(copy).c_str(), TRUE)) {
        RemoveDirectoryW(widen(folder).c_str());
        return std::nullopt;
    }

    // Only the write end goes to the copy.
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    KernelHandle reading, writing;
    if (!CreatePipe(reading.receive(), writing.receive(), &inheritable, 0) ||
        !SetHandleInformation(reading.get(), HANDLE_FLAG_INHERIT, 0)) {
        DeleteFileW(widen(copy).c_str());
        RemoveDirectoryW(widen(folder).c_str());
        return std::nullopt;
    }
    ProgramStart start;
    start.command = quotedCommandLine(copy, workingCopyArguments(options, installationFolder,
                                                                 reinterpret_cast<std::uintptr_t>(writing.get()),
                                                                 GetCurrentProcessId()));
    // Started in its own folder: a program's current folder cannot be
    // removed while it runs.
    start.folder = folder;
    start.inheritHandles = true;
    // The copy's windows come to the front as the original's would have:
    // Windows lets only a program the user started take the foreground, and
    // the user started the original.
    using AllowSetForegroundWindowFunction = BOOL(WINAPI*)(DWORD);
    if (auto allow = systemFunction<AllowSetForegroundWindowFunction>("user32.dll", "AllowSetForegroundWindow")) {
        allow(ASFW_ANY);
    }
    StartedProgram started = startProgram(start);
    // The original keeps no write end, so that the pipe ends with the copy.
    writing.reset();
    if (!started.started) {
        DeleteFileW(widen(copy).c_str());
        RemoveDirectoryW(widen(folder).c_str());
        return std::nullopt;
    }
    if (std::optional<std::uint32_t> code = readExitCode(reading)) {
        return code;
    }
    // The copy ended without saying how (killed from outside, or a failure
    // before it could): its exit code may be anything a killer chose, such
    // as 1, which would read as "the user answered No".
    waitForProcess(started.process);
    return static_cast<std::uint32_t>(-1);
}

void removeWorkingCopyAtRestart(const ReplacementSettings& settings, const std::string& temporaryFolder) {
    std::string self = modulePath();
    std::string folder, name;
    splitPath(self, folder, name);
    if (samePath(folder, temporaryFolder) || !isWithinFolder(folder, temporaryFolder)) {
        return;
    }
    // The file first: the folder can only go once it is empty.
    removeAtRestart(self, false, settings);
    removeAtRestart(folder, true, settings);
}
