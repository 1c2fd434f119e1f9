#include "base/system/SystemDetection.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "helpers/MachinePicture.h"
#include "helpers/RegistryValues.h"
#include "helpers/UninstallRun.h"
#include "uninstall/removal/SharedCounts.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const std::string kProduct = "SetupTests Upgrade";

// Two versions of one product over a machine that has some of what they
// install: a newer system file a version rule keeps, and the document type
// of another program, which the product's file type writes over.
class UpgradeTest : public UninstallRunTest {
protected:
    void SetUp() override {
        UninstallRunTest::SetUp();
        writeFile(keptFile(), "another program's newer file");
        FileHandle file(CreateFileW(widen(keptFile()).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        SYSTEMTIME time = {};
        time.wYear = 2035;
        time.wMonth = 1;
        time.wDay = 1;
        FILETIME stamp;
        SystemTimeToFileTime(&time, &stamp);
        SetFileTime(file.get(), nullptr, nullptr, &stamp);
        file.reset();
        writeRegistryText(HKEY_CLASSES_ROOT, "SetupTests.Upgrade", nullptr, "Another program's document");
        writeRegistryText(HKEY_CLASSES_ROOT, "SetupTests.Upgrade\\shell\\open\\command", nullptr, "other.exe \"%1\"");
    }

    void TearDown() override {
        removeTree(appDir());
        removeTree(programsFolder() + "\\" + kProduct);
        SetFileAttributesW(widen(keptFile()).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(widen(keptFile()).c_str());
        SharedCounts().removeCount(keptFile());
        for (const char* key : {"SOFTWARE\\SetupTests Upgrade",
                                "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SetupTests Upgrade",
                                "SOFTWARE\\Quend Software\\Tavrello\\UserData\\SetupTests"}) {
            SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(key).c_str());
        }
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L".stupgrade");
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L"SetupTests.Upgrade");
        UninstallRunTest::TearDown();
    }

    std::string appDir() const { return programFilesFolder() + "\\" + kProduct; }
    std::string keptFile() const { return systemFolder() + "\\setuptests-kept.dll"; }
    static std::string programsFolder() { return shellFolderPath(CSIDL_PROGRAMS); }

    // Drive C but the temporary folders, and the registry an installation
    // writes. An installation compared with another leaves out what tells
    // runs apart: its records of what each run did, and the shortcuts, which
    // carry the time they were made.
    MachinePicture picture(bool asInstallation = false) const {
        std::string temporary = temporaryFolder().substr(0, temporaryFolder().rfind('\\'));
        std::vector<std::string> excluded = {temporary};
        if (asInstallation) {
            excluded.push_back(appDir() + "\\setup.log");
            excluded.push_back(appDir() + "\\setup.own");
            excluded.push_back(programsFolder() + "\\" + kProduct);
        }
        MachinePicture picture;
        picture.addFiles("C:", excluded);
        picture.addKey(HKEY_LOCAL_MACHINE, "Software", "HKLM\\Software");
        picture.addKey(HKEY_CLASSES_ROOT, "", "HKCR");
        picture.addKey(HKEY_CURRENT_USER, "Software", "HKCU\\Software", {"Wine\\Temporary System Parameters"});
        return picture;
    }

    // 1.0 installs a, b, o in a folder of its own, a Start menu shortcut and
    // a key of its own;
    // 1.1 installs a and c, and its shortcut has another name. Both keep the
    // newer system file, count it, and register the file type.
    void installVersion(const std::string& version) {
        const bool first = version == "1.0";
        std::string script = productScript(
            kProduct, "%ProgramFiles%\\" + kProduct,
            std::string("[APPLICATION_FOLDERS]\r\n%AppDir%\r\n%AppDir%\\Data\r\n") +
                (first ? "%AppDir%\\Old\r\n" : "") + "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\a.txt,0,0\r\n" +
                (first ? "2,app.txt,%AppDir%\\Data\\b.txt,0,0\r\n4,app.txt,%AppDir%\\Old\\o.txt,0,0\r\n"
                       : "2,app.txt,%AppDir%\\c.txt,0,0\r\n") +
                "3,uninstall.exe,%AppDir%\\uninstall.exe,0,5\r\n"
                "[SYSTEM_FILES]\r\n1,app.txt," +
                keptFile() +
                ",4,3\r\n"
                "[REGISTRY_ENTRIES]\r\n"
                "key,HKLM,SOFTWARE\\SetupTests Upgrade\\Settings\r\n"
                "value,HKLM,SOFTWARE\\SetupTests Upgrade\\Settings,Version,s," +
                version + "\r\n" + (first ? "key,HKLM,SOFTWARE\\SetupTests Upgrade\\Old\r\n" : "") +
                "[FILE_TYPES]\r\n.stupgrade,SetupTests.Upgrade,Upgrade document,notepad.exe "
                "\"%1\",%AppDir%\\a.txt,0\r\n"
                "[SHORTCUTS]\r\ns,%AppSCFolder%\\Upgrade " +
                version + ",%AppDir%\\a.txt,,,,1,%AppDir%\r\n",
            "English", "DefaultShortcutFolderName=" + kProduct + "\r\n");
        const std::string from = "ProductVersion=1.0\r\n";
        script.replace(script.find(from), from.size(), "ProductVersion=" + version + "\r\n");
        install(script);
    }

    void uninstall() {
        startUninstaller(appDir(), "-s");
        EXPECT_EQ(uninstallerExitCode(), 0u);
    }
};

} // namespace

// 1.0, then 1.1: the machine is as a fresh 1.1 would leave it (b, 1.0's
// shortcut, key and application data record gone), and one uninstall leaves
// it as it was before 1.0, the newer system file and the other program's
// document type included.
TEST_F(UpgradeTest, AnUpgradeIsAFreshInstallationOfTheNewVersionAndOneUninstallRemovesBoth) {
    const MachinePicture before = picture();
    installVersion("1.0");
    ASSERT_TRUE(exists(appDir() + "\\Data\\b.txt"));
    ASSERT_TRUE(exists(programsFolder() + "\\" + kProduct + "\\Upgrade 1.0.lnk"));
    installVersion("1.1");
    EXPECT_FALSE(exists(appDir() + "\\Data\\b.txt"));
    EXPECT_FALSE(exists(appDir() + "\\Old"));
    EXPECT_FALSE(exists(programsFolder() + "\\" + kProduct + "\\Upgrade 1.0.lnk"));
    EXPECT_EQ(readFile(keptFile()), "another program's newer file");
    EXPECT_TRUE(exists(programsFolder() + "\\" + kProduct + "\\Upgrade 1.1.lnk"));
    const MachinePicture upgraded = picture(true);

    uninstall();
    EXPECT_EQ(before.differencesTo(picture()), Lines{});

    installVersion("1.1");
    EXPECT_EQ(picture(true).differencesTo(upgraded), Lines{});
    uninstall();
    EXPECT_EQ(before.differencesTo(picture()), Lines{});
}

// The same version installed over itself (a silent run does not ask): one
// uninstall removes both runs' work, and what was there before stays.
TEST_F(UpgradeTest, AnInstallationOverAnEarlierOneIsRemovedWhole) {
    const MachinePicture before = picture();
    installVersion("1.0");
    installVersion("1.0");
    EXPECT_EQ(SharedCounts().count(keptFile()), 1u);
    uninstall();
    EXPECT_EQ(before.differencesTo(picture()), Lines{});
}
