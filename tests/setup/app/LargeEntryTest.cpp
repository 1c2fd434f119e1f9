#include "base/system/UniqueHandle.h"
#include "helpers/SetupRun.h"
#include "helpers/Zip64Writer.h"

#include <shlwapi.h>
#include <windows.h>

#include <cstdint>

namespace {

// Writing 4.5 GiB takes Wine a while on a busy machine.
constexpr DWORD kInstallTimeout = 10 * 60 * 1000;

const wchar_t* const kUninstallKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Large Demo";
const wchar_t* const kApplicationDataKey = L"SOFTWARE\\Quend Software\\Tavrello\\UserData\\QuillLargeTest";

std::uint64_t fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data)) {
        return 0;
    }
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

// A DWORD of the Add/Remove Programs entry; none when it is missing.
std::optional<DWORD> entryNumber(const wchar_t* name) {
    RegistryKey key;
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, key.receive()) != ERROR_SUCCESS ||
        RegQueryValueExW(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD) {
        return std::nullopt;
    }
    return value;
}

// The run's keys, gone before the test and after it.
struct InstallationKeys {
    InstallationKeys() { remove(); }
    ~InstallationKeys() { remove(); }
    InstallationKeys(const InstallationKeys&) = delete;
    InstallationKeys& operator=(const InstallationKeys&) = delete;
    void remove() {
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, kUninstallKey);
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, kApplicationDataKey);
    }
};

class LargeEntryTest : public SetupRunTest {};

} // namespace

// A silent installation of an entry of 4.5 GiB of zeros, deflated to some
// 20 MB, and of an entry beyond 4 GiB in the archive, after a hole in the
// file: setup reads sizes, offsets and the directory's place from the
// archive's 64-bit fields, writes both files whole and counts their bytes
// in the Add/Remove Programs entry. The target folder goes with the test,
// and the big file in it.
TEST_F(LargeEntryTest, AnEntryOf4Point5GiBAndOneBeyond4GiBAreInstalledWhole) {
    constexpr std::uint64_t kSize = 4831838208; // 4.5 GiB
    constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;
    InstallationKeys keys;
    writeZip64(current / "setup.zip", {{"zeros.bin", "", kSize}, {"app.txt", "application", 0, true, k4GiB}});
    writeRawScript("[GENERAL_INFO]\r\nProductName=Large Demo\r\nCompanyName=QuillLargeTest\r\nProductVersion=1.0\r\n"
                   "[SETUP_INFO]\r\nEnableUninstaller=Yes\r\nSetupType=1\r\nDefaultShortcutFolderName=Large Group\r\n"
                   "DefaultInstallationPath=" +
                   installFolder() +
                   "\r\n[SYSTEM_REQUIREMENTS]\r\nAnyWindows=Yes\r\n"
                   "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                   "[APPLICATION_FILES]\r\n1,zeros.bin,%AppDir%\\zeros.bin,0,0\r\n2,app.txt,%AppDir%\\app.txt,0,0\r\n");
    start();
    DWORD exitCode = 12345;
    ASSERT_TRUE(setup->waitForExit(kInstallTimeout, exitCode)) << "setup.exe did not end";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(fileSize(installFolder() + "\\zeros.bin"), kSize);
    EXPECT_EQ(readFile(installFolder() + "\\app.txt"), "application");
    // 4.5 GiB and 11 bytes, in kilobytes rounded up.
    EXPECT_EQ(entryNumber(L"EstimatedSize"), DWORD{4718593});
}
