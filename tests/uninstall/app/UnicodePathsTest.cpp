#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "helpers/MachinePicture.h"
#include "helpers/UninstallRun.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <wrl/client.h>

#include <optional>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// Polish and Chinese letters, none of which the system's code page (1252)
// has: a best-fit mapping would turn them into other folders.
const std::string kLodz = "\xC5\x81\xC3\xB3"
                          "d\xC5\xBA";
const std::string kTools = "\xE5\xB7\xA5\xE5\x85\xB7";
const std::string kProduct = "SetupTests " + kLodz + " " + kTools;
const std::string kProfile = "C:\\users\\\xC5\x81ukasz \xE7\x8E\x8B";
const char* const kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";

// One registry value, set for the test and put back as it was when the test
// ends.
class ValueOverride {
public:
    ValueOverride(const std::string& keyPath, const char* name, const std::string& text)
        : keyPath(widen(keyPath)), name(widen(name)) {
        RegistryKey key;
        RegCreateKeyExW(HKEY_CURRENT_USER, this->keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.receive(),
                        nullptr);
        wchar_t value[1024] = {};
        DWORD size = sizeof value - sizeof value[0];
        DWORD type = 0;
        if (RegQueryValueExW(key.get(), this->name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
            ERROR_SUCCESS) {
            saved = std::wstring(value);
            savedType = type;
        }
        const std::wstring wide = widen(text);
        RegSetValueExW(key.get(), this->name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                       static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    }
    ~ValueOverride() {
        RegistryKey key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_SET_VALUE, key.receive()) != ERROR_SUCCESS)
            return;
        if (saved) {
            RegSetValueExW(key.get(), name.c_str(), 0, savedType, reinterpret_cast<const BYTE*>(saved->c_str()),
                           static_cast<DWORD>((saved->size() + 1) * sizeof(wchar_t)));
        } else {
            RegDeleteValueW(key.get(), name.c_str());
        }
    }
    ValueOverride(const ValueOverride&) = delete;
    ValueOverride& operator=(const ValueOverride&) = delete;

private:
    std::wstring keyPath;
    std::wstring name;
    std::optional<std::wstring> saved;
    DWORD savedType = REG_SZ;
};

// One of the user's shell folders pointed elsewhere: where the shell reads
// it, and where it keeps what it read, so that the shell's own writing
// changes nothing a picture of the machine sees.
class ShellFolderRedirect {
public:
    ShellFolderRedirect(const char* name, const std::string& folder)
        : userFolders(kExplorer + std::string("\\User Shell Folders"), name, folder),
          shellFolders(kExplorer + std::string("\\Shell Folders"), name, folder) {}

private:
    ValueOverride userFolders;
    ValueOverride shellFolders;
};

// Where a shell link leads, as the shell finds it: through the items of
// its folders. (Wine reads the link's path string back through the ANSI
// code page, so that string cannot show the letters; the items keep them.)
std::string linkTarget(const std::string& link) {
    ComPtr<IShellLinkW> shellLink;
    ComPtr<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(shellLink.GetAddressOf()))) ||
        FAILED(shellLink.As(&file)) || FAILED(file->Load(widen(link).c_str(), STGM_READ)))
        return "";
    LPITEMIDLIST items = nullptr;
    wchar_t target[MAX_PATH] = {};
    if (FAILED(shellLink->GetIDList(&items)) || !items)
        return "";
    const bool found = SHGetPathFromIDListW(items, target) != FALSE;
    CoTaskMemFree(items);
    return found ? narrow(target) : "";
}

// A user whose profile folder is named in letters of other scripts than the
// system's, and an application folder in them too: installed silently from
// a UTF-8 script, then removed by its uninstaller.
class UnicodePathsTest : public UninstallRunTest {
protected:
    void SetUp() override {
        UninstallRunTest::SetUp();
        CoInitialize(nullptr);
        for (const std::string& folder :
             {kProfile, desktop(), kProfile + "\\Start Menu", kProfile + "\\Start Menu\\Programs"}) {
            CreateDirectoryW(widen(folder).c_str(), nullptr);
        }
        desktopRedirect.emplace("Desktop", desktop());
        startMenuRedirect.emplace("Start Menu", kProfile + "\\Start Menu");
        programsRedirect.emplace("Programs", programs());
    }

    void TearDown() override {
        removeTree(appDir());
        removeTree("C:\\Programy");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen("SOFTWARE\\SetupTests " + kLodz).c_str());
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(uninstallKey()).c_str());
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quend Software\\Tavrello\\UserData\\SetupTests");
        programsRedirect.reset();
        startMenuRedirect.reset();
        desktopRedirect.reset();
        removeTree(kProfile);
        CoUninitialize();
        UninstallRunTest::TearDown();
    }

    static std::string appDir() { return "C:\\Programy\\" + kLodz + " " + kTools; }
    static std::string desktop() { return kProfile + "\\Desktop"; }
    static std::string programs() { return kProfile + "\\Start Menu\\Programs"; }
    static std::string uninstallKey() { return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + kProduct; }

    MachinePicture picture() const {
        std::string temporary = temporaryFolder().substr(0, temporaryFolder().rfind('\\'));
        MachinePicture picture;
        picture.addFiles("C:", {temporary});
        picture.addKey(HKEY_LOCAL_MACHINE, "Software", "HKLM\\Software");
        picture.addKey(HKEY_CURRENT_USER, "Software", "HKCU\\Software", {"Wine\\Temporary System Parameters"});
        return picture;
    }

    std::optional<ShellFolderRedirect> desktopRedirect, startMenuRedirect, programsRedirect;
};

} // namespace

TEST_F(UnicodePathsTest, EveryPathIsTheOneMeantAndTheUninstallerRemovesExactlyThem) {
    const MachinePicture before = picture();
    const std::string application = appDir() + "\\aplikacja " + kLodz + ".txt";
    const std::string data = appDir() + "\\Dane " + kLodz + "\\dane " + kTools + ".txt";
    const std::string groupLink = programs() + "\\" + kLodz + " " + kTools + "\\" + kLodz + ".lnk";
    const std::string desktopLink = desktop() + "\\" + kLodz + " " + kTools + ".lnk";
    // The script is UTF-8 with its byte-order mark: the system's code page
    // could not hold its names.
    install("\xEF\xBB\xBF" +
                productScript(kProduct, appDir(),
                              "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n%AppDir%\\Dane " + kLodz +
                                  "\r\n"
                                  "[APPLICATION_FILES]\r\n"
                                  "1,app.txt,%AppDir%\\aplikacja " +
                                  kLodz + ".txt,0,0\r\n2,data.txt,%AppDir%\\Dane " + kLodz + "\\dane " + kTools +
                                  ".txt,0,0\r\n3,uninstall.exe,%AppDir%\\uninstall.exe,0,5\r\n"
                                  "[REGISTRY_ENTRIES]\r\nkey,HKLM,SOFTWARE\\SetupTests " +
                                  kLodz + "\r\nvalue,HKLM,SOFTWARE\\SetupTests " + kLodz +
                                  ",Folder,s,%AppDir%\r\n"
                                  "[SHORTCUTS]\r\ns,%AppSCFolder%\\" +
                                  kLodz + ",%AppDir%\\aplikacja " + kLodz +
                                  ".txt,,,,1,%AppDir%\r\n"
                                  "s,%Desktop%\\" +
                                  kLodz + " " + kTools + ",%AppDir%\\aplikacja " + kLodz + ".txt,,,,1,%AppDir%\r\n",
                              "English", "DefaultShortcutFolderName=" + kLodz + " " + kTools + "\r\n"),
            {{"app.txt", "application"}, {"data.txt", "data"}});

    // Every file, folder and shortcut where the script put it, the shortcuts
    // leading where they should.
    for (const std::string& path : {application, data, appDir() + "\\uninstall.exe", groupLink, desktopLink})
        EXPECT_TRUE(exists(path)) << path;
    EXPECT_EQ(readFile(application), "application");
    EXPECT_EQ(linkTarget(groupLink), application);
    EXPECT_EQ(linkTarget(desktopLink), application);
    // The registry holds the same letters: a value of the script, the
    // Add/Remove Programs entry and the record of the installation.
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, "SOFTWARE\\SetupTests " + kLodz, "Folder"), appDir());
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, uninstallKey(), "DisplayName"), kProduct);
    EXPECT_NE(registryText(HKEY_LOCAL_MACHINE, uninstallKey(), "UninstallString").find(appDir() + "\\uninstall.exe"),
              std::string::npos);
    const std::string record = "SOFTWARE\\Quend Software\\Tavrello\\UserData\\SetupTests\\" + kProduct + "\\1.0";
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, record, "AppDir"), appDir());
    // setup.log is UTF-8 after its mark, as the code pages cannot hold it.
    const std::string log = readFile(appDir() + "\\setup.log");
    EXPECT_EQ(log.compare(0, 3, "\xEF\xBB\xBF"), 0) << log;
    for (const std::string& line : {"Application_Name=" + kProduct, application, data, groupLink, desktopLink,
                                    appDir() + "\\Dane " + kLodz, "HKLM,SOFTWARE\\SetupTests " + kLodz})
        EXPECT_NE(log.find("\r\n" + line + "\r\n"), std::string::npos) << line << " in\n" << log;

    startUninstaller(appDir(), "-s");
    EXPECT_EQ(uninstallerExitCode(), 0u);
    EXPECT_EQ(before.differencesTo(picture()), std::vector<std::string>{});
}
