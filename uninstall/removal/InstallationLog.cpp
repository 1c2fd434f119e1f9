/*
 * Finds and reads an installation's setup.log. The whole file is read into memory in one call and
 * handed to readInstalledLog; a file that cannot be opened, sized or fully read yields no log
 * rather than a partial one.
 */
#include "uninstall/removal/InstallationLog.h"

#include "base/system/UniqueHandle.h"
#include "base/text/Path.h"

#include <windows.h>

namespace {

// A log larger than this is no log of a setup: it is refused unread.
constexpr DWORD kLargestLog = 16 * 1024 * 1024;

std::optional<std::string> readWholeFile(const std::string& path) {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        return std::nullopt;
    }
    DWORD high = 0;
    DWORD size = GetFileSize(file.get(), &high);
    // A nonzero high part means 4 GiB or more, which the low part alone cannot express, so it is
    // refused along with anything above 16 MiB.
    if (size == INVALID_FILE_SIZE || high != 0 || size > kLargestLog) {
        return std::nullopt;
    }
    std::string text(size, '\0');
    DWORD got = 0;
    // An empty file skips ReadFile and gives an empty string; a short read counts as a failure.
    if (size > 0 && (!ReadFile(file.get(), text.data(), size, &got, nullptr) || got != size)) {
        return std::nullopt;
    }
    return text;
}

} // namespace

std::string installationLogPath(const std::string& folder) {
    return joinPath(folder, "setup.log");
}

std::optional<InstalledLog> loadInstallationLog(const std::string& folder) {
    std::optional<std::string> text = readWholeFile(installationLogPath(folder));
    if (!text) {
        return std::nullopt;
    }
    return readInstalledLog(*text);
}
