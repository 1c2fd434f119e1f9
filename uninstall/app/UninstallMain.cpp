#include <windows.h>

#include <string>
#include <vector>

#include "base/records/InUseStrategy.h"
#include "base/system/ComInitialization.h"
#include "base/system/DllSearch.h"
#include "base/system/FailureReport.h"
#include "base/system/InstallationLog.h"
#include "base/system/ModuleFolder.h"
#include "base/system/OutOfMemory.h"
#include "base/system/ProgramArguments.h"
#include "base/system/SystemDetection.h"
#include "base/system/SystemLibrary.h"
#include "base/system/WideText.h"
#include "base/ui/CommonControls.h"
#include "uninstall/app/OriginalProcess.h"
#include "uninstall/app/UninstallRun.h"
#include "uninstall/app/WorkingCopy.h"
#include "uninstall/logic/RemovalPlan.h"
#include "uninstall/logic/UninstallOptions.h"

namespace {

// The path in its long form, as setup wrote the paths of the log; as it
// stands where the system cannot tell (before Windows 98 and 2000).
std::string longPath(const std::string& path) {
    using GetLongPathNameFunction = DWORD(WINAPI*)(LPCWSTR, LPWSTR, DWORD);
    auto getLongPathName = systemFunction<GetLongPathNameFunction>("kernel32.dll", "GetLongPathNameW");
    if (!getLongPathName) {
        return path;
    }
    const std::wstring wide = widen(path);
    std::vector<wchar_t> buffer(MAX_PATH, L'\0');
    DWORD length = getLongPathName(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = getLongPathName(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    }
    return length > 0 && length < buffer.size() ? narrow(std::wstring(buffer.data(), length)) : path;
}

std::string fullPath(const std::string& path) {
    const std::wstring wide = widen(path);
    std::vector<wchar_t> buffer(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    }
    return length > 0 && length < buffer.size() ? narrow(std::wstring(buffer.data(), length)) : path;
}

std::string temporaryFolder() {
    std::string folder = tempFolder();
    while (folder.size() > 3 && folder.back() == '\\') {
        folder.pop_back();
    }
    return folder;
}

// The uninstaller as started by the user, a script or setup: it hands the
// work to a working copy of itself (WorkingCopy.h) and ends with the copy's
// exit code.
int runOriginal(HINSTANCE instance, UninstallOptions options) {
    std::string folder = longPath(moduleFolder());
    // Nothing is made, not even the copy, for a log that cannot be used.
    if (!loadInstallationLog(folder)) {
        reportRefusedLog(folder, options.silent);
        return LogMissingOrRefused;
    }
    if (std::optional<std::string> changeable = unprotectedPartOf(folder)) {
        reportUnprotectedLog(*changeable, options.silent);
        return LogUnprotected;
    }
    // The copy runs elsewhere: a report file named relative to the current
    // folder is named in full. Then the current folder, which may be the
    // installation's, is left: Windows keeps a program's current folder.
    if (options.reportFile) {
        options.reportFile = fullPath(*options.reportFile);
    }
    std::string temporary = temporaryFolder();
    SetCurrentDirectoryW(widen(temporary).c_str());
    if (std::optional<std::uint32_t> code = runWorkingCopy(options, folder, temporary)) {
        return static_cast<int>(*code);
    }
    // Without a copy the work is done here; the uninstaller's own file and
    // the folder that holds it then go at the next restart.
    OriginalProcess nobody{UninstallOptions()};
    return uninstallInstallation(instance, options, folder, nobody);
}

// The working copy in its private folder.
int runAsWorkingCopy(HINSTANCE instance, const UninstallOptions& options) {
    OriginalProcess original(options);
    removeWorkingCopyAtRestart(replacementSettingsFor(detectSystemFacts()), temporaryFolder());
    return uninstallInstallation(instance, options, *options.workFolder, original);
}

int runUninstaller(HINSTANCE instance, const UninstallOptions& options) {
    // For the shell, which opens the log's program to run first when it is
    // no program of its own; without COM the shell still opens most files,
    // so a failure here ends nothing.
    ComInitialization com;
    initCommonControls(currentWindowsVersion());
    return options.workFolder ? runAsWorkingCopy(instance, options) : runOriginal(instance, options);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    restrictDllSearch();
    installOutOfMemoryHandler();
    UninstallOptions options = parseUninstallOptions(programArguments());
    try {
        return runUninstaller(instance, options);
    } catch (...) {
        if (!options.silent) {
            reportCurrentException();
        }
        return -1;
    }
}
