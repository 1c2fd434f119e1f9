/*
 * Reads what earlier installations left under HKEY_LOCAL_MACHINE and can start an earlier
 * uninstaller. readValue serves both the application data record and the uninstall command.
 * findOtherVersion walks the version subkeys beside the running one and reads each through
 * findEarlierInstallation. startEarlierUninstaller launches only when the command's folder is the
 * installation folder.
 */
#include "setup/engine/EarlierInstallation.h"

#include "base/records/RegistryRecords.h"
#include "base/system/FileSystem.h"
#include "base/system/Process.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"

#include <windows.h>

#include <cwchar>

namespace {

constexpr DWORD kMaxValue = 260;

// A text value of at most 259 characters; longer ones count as missing.
std::optional<std::string> readValue(HKEY key, const wchar_t* name) {
    wchar_t buffer[kMaxValue] = {};
    DWORD size = sizeof buffer;
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The length is capped at the returned byte count in characters, so a value stored without its
    // terminating null still ends inside the buffer.
    return narrow(std::wstring(buffer, wcsnlen(buffer, size / sizeof(wchar_t))));
}

} // namespace

std::optional<EarlierInstallation> findEarlierInstallation(const std::string& dataKey) {
    RegistryKey data;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(dataKey).c_str(), 0, KEY_QUERY_VALUE, data.receive()) != ERROR_SUCCESS)
        return std::nullopt;
    EarlierInstallation earlier;
    earlier.appDir = readValue(data.get(), L"AppDir");
    earlier.shortcutFolder = readValue(data.get(), L"AppShortcutFolder");
    return earlier;
}

std::optional<OtherVersion> findOtherVersion(const std::string& company, const std::string& product,
                                             const std::string& version) {
    std::string productKey = applicationDataKey(company, product, "");
    productKey.pop_back(); // the separator before the version
    RegistryKey versions;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(productKey).c_str(), 0, KEY_READ, versions.receive()) != ERROR_SUCCESS)
        return std::nullopt;
    std::optional<OtherVersion> found;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD length = sizeof name / sizeof name[0];
        if (RegEnumKeyExW(versions.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const std::string other = narrow(std::wstring(name, length));
        // The running version is skipped whatever its letter case, so "1.0A" and "1.0a" count as
        // the same.
        if (lstrcmpiW(widen(other).c_str(), widen(version).c_str()) == 0)
            continue;
        std::optional<EarlierInstallation> installation = findEarlierInstallation(productKey + "\\" + other);
        if (!installation || !installation->appDir)
            continue;
        const bool logged = fileExists(*installation->appDir + "\\setup.log");
        // The first usable version is kept until one with a setup.log appears: with 1.0 (no log)
        // then 2.0 (log), 1.0 is kept, then 2.0 replaces it and the walk ends.
        if (!found || logged)
            found = OtherVersion{other, *installation};
        if (logged)
            break;
    }
    return found;
}

bool startEarlierUninstaller(const std::string& productName, const std::optional<std::string>& installationFolder) {
    if (!installationFolder)
        return false;
    RegistryKey uninstall;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(uninstallKeyOf(productName)).c_str(), 0, KEY_QUERY_VALUE,
                      uninstall.receive()) != ERROR_SUCCESS)
        return false;
    std::optional<std::string> command = readValue(uninstall.get(), L"UninstallString");
    if (!command || command->empty())
        return false;
    // The type is queried separately, with no data buffer, only to learn whether the command needs
    // environment expansion.
    DWORD type = REG_SZ;
    if (RegQueryValueExW(uninstall.get(), L"UninstallString", nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS &&
        type == REG_EXPAND_SZ) {
        const std::wstring wide = widen(*command);
        std::wstring expanded(32768, L'\0');
        DWORD length = ExpandEnvironmentStringsW(wide.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
        if (length == 0 || length > expanded.size())
            return false;
        // ExpandEnvironmentStringsW counts the terminating null, so a 20-character result returns
        // 21 and is trimmed to 20. A result over 32768 reports the size it needed and is refused.
        expanded.resize(length - 1);
        command = narrow(expanded);
    }
    UninstallerStart start = uninstallerStart(*command, [](const std::string& path) { return fileExists(path); });
    // Both folders are made canonical before comparing, so different spellings of the same folder
    // still match.
    if (!samePath(canonicalPath(start.folder), canonicalPath(*installationFolder)))
        return false;
    return startDetachedProcess(start.commandLine, start.folder);
}
