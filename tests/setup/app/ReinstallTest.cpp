/*
 * Tests what the setup does when it finds the same product installed already. SetUp makes an
 * earlier installation in the "Earlier" folder with a silent run and copies the command recorder
 * there as its uninstall.exe; TearDown deletes the two registry keys that installation leaves.
 * Each test then calls startAgain, which writes the same product's script with other defaults and
 * starts the setup, and answers the question the setup asks for the same version, or checks that
 * another version gets none. A CommandRecord shows the command line and folder with which an
 * uninstaller was started.
 */
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "helpers/CommandRecord.h"
#include "helpers/RegistryValues.h"
#include "helpers/SetupRun.h"
#include "setup/wizard/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kQuestionTitle = "Setup";
const char* const kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo";

// An earlier installation of Demo 1.0 by QuillTest, made by a silent run,
// then the setup run again with the uninstaller enabled.
class ReinstallTest : public SetupRunTest {
protected:
    void SetUp() override {
        SetupRunTest::SetUp();
        // SetupType=1 makes the run silent, so exitCode can be awaited at once; the folder and
        // group given here become the earlier installation's, which later pages are expected to
        // offer.
        writeRawScript(script("1.0", "SetupType=1\r\nDefaultInstallationPath=" + earlierFolder() +
                                         "\r\nDefaultShortcutFolderName=Earlier Group\r\n"));
        start();
        ASSERT_EQ(exitCode(), 0u);
        ASSERT_TRUE(exists(earlierFolder() + "\\app.txt"));
        // With the recorder as the installation's uninstall.exe, a test that answers Yes can read
        // from a CommandRecord what was started, and from which folder.
        copyFileOrThrow(CommandRecord::recorderPath(), earlierFolder() + "\\uninstall.exe");
    }
    // The earlier installation's records stay in HKEY_LOCAL_MACHINE after the run; deleting both
    // keys lets the next test's SetUp start from a machine without them.
    void TearDown() override {
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quend Software\\Tavrello\\UserData\\QuillTest");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kUninstallKey).c_str());
    }

    std::string earlierFolder() const { return target / "Earlier"; }

    // A value of the earlier installation's application data record.
    static void setApplicationData(const char* name, const std::string& text) {
        writeRegistryText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quend Software\\Tavrello\\UserData\\QuillTest\\Demo\\1.0",
                          name, text);
    }

    // setupInfo is pasted into [SETUP_INFO] after the uninstaller lines, so it must end with
    // "\r\n" or it runs into the [SYSTEM_REQUIREMENTS] header.
    static std::string script(const std::string& version, const std::string& setupInfo) {
        return "[GENERAL_INFO]\r\nProductName=Demo\r\nCompanyName=QuillTest\r\nProductVersion=" + version +
               "\r\n[SETUP_INFO]\r\nEnableUninstaller=Yes\r\nAddRemoveProgramsDescription=Demo for tests\r\n" +
               setupInfo +
               "[SYSTEM_REQUIREMENTS]\r\nAnyWindows=Yes\r\n"
               "[DIALOGS]\r\nSplashWindow=No\r\nSetupWindow=Yes\r\nTargetDirectoryDialog=Yes\r\n"
               "ProgramGroupDialog=Yes\r\n"
               "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n";
    }

    // The same product again, with other defaults.
    void startAgain(const std::string& version = "1.0") {
        // With the default "1.0" this matches the earlier installation's version, which brings the
        // question; installFolder() and "Other Group" are defaults the pages must not offer if the
        // earlier folders win.
        writeRawScript(script(version, "DefaultInstallationPath=" + installFolder() +
                                           "\r\nDefaultShortcutFolderName=Other Group\r\n"));
        start();
    }
};

} // namespace

TEST_F(ReinstallTest, NoInstallsOverTheEarlierFolders) {
    startAgain();
    HWND question = waitFor(kQuestionTitle);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(windowText(GetDlgItem(question, 1009)), "This version of Demo is installed already. Remove it first?");
    EXPECT_EQ(FindWindowW(L"Pellwick", nullptr), nullptr); // asked before the main window exists
    // Installing over the earlier one: the pages that follow must offer its folder and group, not
    // the script's defaults.
    pressId(kQuestionTitle, IDC_REINSTALL_NO);

    HWND page = waitFor("Destination folder");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(windowText(GetDlgItem(page, IDC_EDIT)), earlierFolder());
    pressId("Destination folder", IDC_NEXT);
    page = waitFor("Program folder");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(windowText(GetDlgItem(page, IDC_EDIT)), "Earlier Group");
    pressId("Program folder", IDC_NEXT);
    EXPECT_EQ(exitCode(), 0u);
    // The files went to the earlier folder, so the script's own default folder was never made.
    EXPECT_FALSE(exists(installFolder()));
}

TEST_F(ReinstallTest, YesStartsTheEarlierUninstallerInItsFolder) {
    CommandRecord record;
    record.recordCurrentFolder();
    startAgain();
    pressId(kQuestionTitle, IDC_REINSTALL_YES);
    EXPECT_EQ(exitCode(), 0u);
    // The uninstaller runs on its own, and may record after the run's end.
    std::vector<std::string> lines = record.waitForLines(1, kExitTimeout);
    ASSERT_EQ(lines.size(), 1u);
    // The recorder's line holds the quoted command it was started with and, after the last bar,
    // its current folder, which must be the earlier installation's folder.
    EXPECT_EQ(lines[0], "\"" + earlierFolder() + "\\uninstall.exe\"|-1|" + earlierFolder());
}

TEST_F(ReinstallTest, YesStartsAnUnquotedUninstaller) {
    // A command written without quotes, as other tools do, in an installation
    // folder whose name has a blank; and one with a variable of the
    // environment, as REG_EXPAND_SZ.
    const std::string folder = target / "Old Demo";
    ASSERT_TRUE(CreateDirectoryW(widen(folder).c_str(), nullptr));
    copyFileOrThrow(CommandRecord::recorderPath(), folder + "\\uninstall.exe");
    // The application data record names this folder, so an uninstaller in it counts as inside the
    // earlier installation.
    setApplicationData("AppDir", folder);
    // Set in this process so that the third case's %SETUPTEST_OLD_DEMO% can expand to the folder
    // in the setup started from here.
    SetEnvironmentVariableW(L"SETUPTEST_OLD_DEMO", widen(folder).c_str());
    const struct {
        std::string command;
        DWORD type;
        std::string arguments;
    } cases[] = {
        {folder + "\\uninstall.exe", REG_SZ, ""},
        {folder + "\\uninstall.exe /S -x", REG_SZ, " /S -x"},
        {"%SETUPTEST_OLD_DEMO%\\uninstall.exe /S", REG_EXPAND_SZ, " /S"},
    };
    for (const auto& c : cases) {
        const std::string& arguments = c.arguments;
        SCOPED_TRACE(c.command);
        // The entry the earlier installation made is there.
        RegistryKey uninstall;
        // Opening the key only proves the earlier installation made it before its command is
        // replaced.
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(kUninstallKey).c_str(), 0, KEY_READ, uninstall.receive()),
                  ERROR_SUCCESS);
        writeRegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", c.command, c.type);
        CommandRecord record;
        record.recordCurrentFolder();
        startAgain();
        pressId(kQuestionTitle, IDC_REINSTALL_YES);
        EXPECT_EQ(exitCode(), 0u);
        std::vector<std::string> lines = record.waitForLines(1, kExitTimeout);
        EXPECT_EQ(lines, std::vector<std::string>{"\"" + folder + "\\uninstall.exe\"" + arguments + "|-1|" + folder});
    }
}

TEST_F(ReinstallTest, TheQuestionShowsTheLettersOfTheLanguage) {
    // Copying Turkish.dat beside the program makes Turkish a language the script can choose.
    copyFileOrThrow(fixturePath("demo", "Turkish.dat"), program / "Turkish.dat");
    writeRawScript(script("1.0", "DefaultInstallationPath=" + installFolder() +
                                     "\r\nDefaultSetupLanguage=Turkish\r\nSetupLanguages=English,Turkish\r\n"));
    start();
    HWND question = waitFor("Kurulum");
    ASSERT_NE(question, nullptr);
    // wideWindowText compares UTF-16 text, so letters outside ASCII are checked as they are shown.
    EXPECT_EQ(wideWindowText(GetDlgItem(question, 1009)),
              L"Demo programının bu sürümü zaten kurulu. Önce kaldırılsın mı?");
    EXPECT_EQ(wideWindowText(GetDlgItem(question, IDC_REINSTALL_NO)), L"&Üzerine kur");
    EXPECT_EQ(wideWindowText(GetDlgItem(question, IDC_REINSTALL_CANCEL)), L"İptal");
    pressId("Kurulum", IDC_REINSTALL_CANCEL);
    EXPECT_EQ(exitCode(), 0u);
}

TEST_F(ReinstallTest, CancelAndEscEndTheSetup) {
    // Both the question's own Cancel button and IDCANCEL, the id Esc sends, must end the setup
    // without installing.
    for (UINT answer : {static_cast<UINT>(IDC_REINSTALL_CANCEL), static_cast<UINT>(IDCANCEL)}) {
        startAgain();
        pressId(kQuestionTitle, static_cast<int>(answer));
        EXPECT_EQ(exitCode(), 0u);
        EXPECT_FALSE(exists(installFolder()));
    }
}

// An Add/Remove Programs entry of that name whose uninstaller is not in the
// earlier installation's folder (another vendor's product) starts nothing.
TEST_F(ReinstallTest, YesStartsNoUninstallerOutsideTheInstallationsFolder) {
    const std::string elsewhere = target / "Other Vendor";
    ASSERT_TRUE(CreateDirectoryW(widen(elsewhere).c_str(), nullptr));
    copyFileOrThrow(CommandRecord::recorderPath(), elsewhere + "\\uninstall.exe");
    RegistryKey uninstall;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(kUninstallKey).c_str(), 0, KEY_READ, uninstall.receive()),
              ERROR_SUCCESS);
    // The application data still names the earlier folder, so this uninstaller lies outside it.
    writeRegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", "\"" + elsewhere + "\\uninstall.exe\"");
    CommandRecord record;
    startAgain();
    pressId(kQuestionTitle, IDC_REINSTALL_YES);
    HWND warning = waitForBox(kQuestionTitle, "The uninstaller could not be started.");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(clickButton(warning, "OK"));
    pressId("Destination folder", IDCANCEL);
    press(kExitTitle, "E&xit Setup");
    EXPECT_EQ(exitCode(), 0u);
    // A started recorder would add a line; none means the uninstaller outside the folder was not
    // run.
    EXPECT_TRUE(record.lines().empty());
}

TEST_F(ReinstallTest, MissingUninstallerWarnsAndGoesOn) {
    // Without the Add/Remove Programs entry there is no uninstall command to start.
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kUninstallKey).c_str());
    startAgain();
    pressId(kQuestionTitle, IDC_REINSTALL_YES);
    HWND warning = waitForBox(kQuestionTitle, "The uninstaller could not be started.");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(clickButton(warning, "OK"));

    // After the warning the wizard goes on, and here offers the script's default, not the earlier
    // folder offered when the question is answered No.
    HWND page = waitFor("Destination folder");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(windowText(GetDlgItem(page, IDC_EDIT)), installFolder()); // the script's own default
    pressId("Destination folder", IDCANCEL);
    press(kExitTitle, "E&xit Setup");
    EXPECT_EQ(exitCode(), 0u);
}

// Another version is upgraded without a question: its folders are the
// defaults.
TEST_F(ReinstallTest, AnotherVersionAsksNothingAndOffersItsFolders) {
    // Version 1.1 differs from the installed 1.0, so the first window is the Destination folder
    // page, with the earlier installation's folders as defaults.
    startAgain("1.1");
    HWND page = waitFor("Destination folder");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(windowText(GetDlgItem(page, IDC_EDIT)), earlierFolder());
    pressId("Destination folder", IDC_NEXT);
    page = waitFor("Program folder");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(windowText(GetDlgItem(page, IDC_EDIT)), "Earlier Group");
    pressId("Program folder", IDCANCEL);
    press(kExitTitle, "E&xit Setup");
    EXPECT_EQ(exitCode(), 0u);
}
