#include "base/system/SystemDetection.h"
#include "base/system/WideText.h"
#include "helpers/CommandRecord.h"
#include "helpers/MachinePicture.h"
#include "helpers/UninstallRun.h"
#include "uninstall/removal/SharedCounts.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

const std::string kProduct = "SetupTests Round Trip";

// An installation of every kind of record, removed again by a silent run of
// its uninstaller, between two pictures of the machine.
class RoundTripTest : public UninstallRunTest {
protected:
    void TearDown() override {
        // Whatever a failed run left behind.
        removeTree(appDir());
        removeTree(sharedFolder());
        removeTree(systemFolder() + "\\SetupTests Round Trip");
        for (const std::string& file : {sharedFile(), systemFile(), iniFile(), unloggedFile(), desktopLink()}) {
            SetFileAttributesW(widen(file).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(widen(file).c_str());
        }
        for (const std::string& file : {sharedFile(), systemFile(), appDir() + "\\counted.txt"}) {
            SharedCounts().removeCount(file);
        }
        removeTree(programsFolder() + "\\" + kProduct);
        for (const char* key : {"SOFTWARE\\SetupTests Round Trip", "Software\\SetupTestComponent",
                                "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SetupTests Round Trip",
                                "SOFTWARE\\Quend Software\\Tavrello\\UserData\\SetupTests"}) {
            SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(key).c_str());
        }
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\SetupTests Round Trip");
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L".sttrip");
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L"SetupTests.RoundTrip");
        UninstallRunTest::TearDown();
    }

    std::string appDir() const { return programFilesFolder() + "\\" + kProduct; }
    std::string sharedFolder() const { return commonFilesFolder() + "\\SetupTests Shared"; }
    std::string sharedFile() const { return commonFilesFolder() + "\\setuptests-shared.txt"; }
    std::string systemFile() const { return systemFolder() + "\\setuptests-system.txt"; }
    std::string iniFile() const { return windowsFolder() + "\\setuptests.ini"; }
    std::string unloggedFile() const { return windowsFolder() + "\\setuptests-unlogged.txt"; }
    static std::string programsFolder() { return shellFolderPath(CSIDL_PROGRAMS); }
    static std::string desktopLink() { return shellFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY) + "\\Round Trip.lnk"; }

    std::string script(const std::string& beforeUninstall) const {
        return productScript(
            kProduct, "%ProgramFiles%\\" + kProduct,
            "[RUNAPPS]\r\nRunBeforeUninstall=yes\r\nBeforeUninstall=" + beforeUninstall +
                ",before uninstall,,0\r\n"
                "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n%AppDir%\\Data\r\n%AppDir%\\Data\\Empty\r\n"
                "[SHARED_FOLDERS]\r\n" +
                sharedFolder() +
                "\r\n"
                "[SYSTEM_FOLDERS]\r\n%WinSysDir%\\SetupTests Round Trip\r\n"
                "[APPLICATION_FILES]\r\n"
                "1,app.txt,%AppDir%\\app.txt,0,0\r\n"
                "2,component.dll,%AppDir%\\component.dll,2,0\r\n"
                "3,data.txt,%AppDir%\\Data\\data.txt,0,0\r\n"
                "4,app.txt,%AppDir%\\counted.txt,4,0\r\n"
                "5,app.txt,%WinDir%\\setuptests-unlogged.txt,8,0\r\n"
                "6,uninstall.exe,%AppDir%\\uninstall.exe,0,5\r\n"
                // Files other programs installed and count on already: these
                // lines count them once more and keep them as they are.
                "[SHARED_FILES]\r\n1,app.txt," +
                sharedFile() +
                ",4,9\r\n"
                "[SYSTEM_FILES]\r\n1,app.txt,%WinSysDir%\\setuptests-system.txt,4,9\r\n"
                "[REGISTRY_ENTRIES]\r\n"
                "key,HKLM,SOFTWARE\\SetupTests Round Trip\r\n"
                "key,HKLM,SOFTWARE\\SetupTests Round Trip\\Settings\r\n"
                "value,HKLM,SOFTWARE\\SetupTests Round Trip\\Settings,Name,s,round trip\r\n"
                "value,HKLM,SOFTWARE\\SetupTests Round Trip\\Settings,Count,d,2a\r\n"
                "value,HKLM,SOFTWARE\\SetupTests Round Trip\\Settings,Bytes,b,01 02 03\r\n"
                "key,HKCU,Software\\SetupTests Round Trip\r\n"
                "value,HKCU,Software\\SetupTests Round Trip,(Default),s,user\r\n"
                "value,HKCU,Software\\SetupTests Existing,Added,s,stays\r\n"
                "[FILE_TYPES]\r\n"
                ".sttrip,SetupTests.RoundTrip,Round trip document,notepad.exe \"%1\",%AppDir%\\app.txt,0\r\n"
                "[SHORTCUTS]\r\n"
                "s,%AppSCFolder%\\Round Trip,%AppDir%\\app.txt,,%AppDir%\\app.txt,0,1,%AppDir%\r\n"
                "i,%AppSCFolder%\\Round Trip Web,http://example.com/\r\n"
                "s,%CommonDesktop%\\Round Trip,%AppDir%\\app.txt,,,,1,%AppDir%\r\n"
                "[INI_FILES]\r\n%WinDir%\\setuptests.ini,Round Trip,Installed,yes\r\n",
            "English", "DefaultShortcutFolderName=" + kProduct + "\r\n");
    }
};

} // namespace

TEST_F(RoundTripTest, ASilentRunLeavesTheMachineAsBeforeButForWhatCannotBeUndone) {
    // What was there before: files other programs installed and count on,
    // and a key of the user's.
    writeFile(sharedFile(), "shared");
    writeFile(systemFile(), "system");
    ASSERT_TRUE(SharedCounts().setCount(sharedFile(), 1));
    ASSERT_TRUE(SharedCounts().setCount(systemFile(), 1));
    TestKey existing(HKEY_CURRENT_USER, "Software\\SetupTests Existing");
    const MachinePicture before = wholeMachine();

    CommandRecord record;
    install(script(CommandRecord::recorderPath()),
            {{"app.txt", "application"},
             {"data.txt", "data"},
             {"component.dll", readFile(fixturePath("uninstall", "component.dll"))}});
    // The installation is all there: the component registered by the
    // system's tool, the shared files counted twice, a file made read-only.
    ASSERT_TRUE(exists(appDir() + "\\uninstall.exe"));
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, "Software\\SetupTestComponent", "Module"), appDir() + "\\component.dll");
    EXPECT_EQ(SharedCounts().count(sharedFile()), 2u);
    EXPECT_EQ(SharedCounts().count(systemFile()), 2u);
    EXPECT_EQ(SharedCounts().count(appDir() + "\\counted.txt"), 1u);
    EXPECT_TRUE(exists(programsFolder() + "\\" + kProduct + "\\Round Trip Web.url"));
    SetFileAttributesW(widen(appDir() + "\\app.txt").c_str(), FILE_ATTRIBUTE_READONLY);

    const std::string report = temporaryFolder() + "\\report.txt";
    record.recordCurrentFolder();
    startUninstaller(appDir(), "-s -l \"" + report + "\"");
    EXPECT_EQ(uninstallerExitCode(), 0u);

    // Only what the script kept out of setup.log stays: the INI entry and
    // the value written into a key that was there before go, as the record
    // of what the installation created says.
    EXPECT_EQ(before.differencesTo(wholeMachine()), (std::vector<std::string>{"+ file " + unloggedFile()}));
    // The program of the script ran first, in the installation's folder;
    // the report lists what the log named, the uninstaller's own file too.
    const std::vector<std::string> ran = record.waitForLines(1, kExitTimeout);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].substr(ran[0].rfind('|') + 1), appDir()) << ran[0];
    std::string text = readFile(report);
    for (const std::string& line : std::vector<std::string>{
             "removed: " + appDir() + "\\uninstall.exe", "removed: " + appDir(),
             "still used by other programs: " + sharedFile(), "removed: HKCR,SetupTests.RoundTrip"}) {
        EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << line << " in\n" << text;
    }
    EXPECT_EQ(text.find("left"), std::string::npos) << text;
    // The working copy goes at the next restart, with its folder.
    EXPECT_NE(pendingMoves().find(temporaryFolder() + "\\uninstall-"), std::string::npos) << pendingMoves();
}
