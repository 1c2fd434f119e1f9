#include "setup/engine/EarlierInstallation.h"

#include "base/system/FileSystem.h"
#include "base/system/Process.h"
#include "base/system/UniqueHandle.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr DWORD kMaxValue = 260;

// A text value of at most 259 characters; longer ones count as missing.
std::optional<std::string> readValue(HKEY key, const char* name) {
    char buffer[kMaxValue] = {};
    DWORD size = sizeof buffer;
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

} // namespace

std::optional<EarlierInstallation> findEarlierInstallation(const std::string& dataKey) {
    RegistryKey data;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, dataKey.c_str(), 0, KEY_QUERY_VALUE, data.receive()) != ERROR_SUCCESS)
        return std::nullopt;
    EarlierInstallation earlier;
    earlier.appDir = readValue(data.get(), "AppDir");
    earlier.shortcutFolder = readValue(data.get(), "AppShortcutFolder");
    return earlier;
}

bool startEarlierUninstaller(const std::string& productName) {
    RegistryKey uninstall;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, uninstallKeyOf(productName).c_str(), 0, KEY_QUERY_VALUE,
                      uninstall.receive()) != ERROR_SUCCESS)
        return false;
    std::optional<std::string> command = readValue(uninstall.get(), "UninstallString");
    if (!command || command->empty())
        return false;
    UninstallerStart start = uninstallerStart(*command, [](const std::string& path) { return fileExists(path); });
    return startDetachedProcess(start.commandLine, start.folder);
}
