/*
 * Drives a run of setup.exe from outside its process, page by page: most tests build their script
 * with writePagesScript, start the run, wait for each page by its title, read control texts and
 * press buttons, then check the files, shortcuts, registry values and setup.log the run leaves.
 * SetUp adds the licence, readme and Turkish language files that the script points to. The
 * fixture's InstallationTraces member removes, once each test ends, the keys and program groups
 * that any of these tests can leave. FinishUserTest repeats the finish page's
 * readme-then-application sequence with no desktop shell, a limited one and an elevated one beside
 * setup.
 */
#include "base/system/UniqueHandle.h"

#include "base/system/WideText.h"
#include "helpers/BlankPathPrograms.h"
#include "helpers/CommandRecord.h"
#include "helpers/DocumentType.h"
#include "helpers/SetupRun.h"
#include "helpers/ShellStandIn.h"
#include "setup/wizard/ResourceIds.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The current user's Start menu Programs folder, created if missing because the last argument is
// TRUE; the zeroed buffer makes a failed call give an empty string.
std::string programsFolder() {
    wchar_t path[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, path, CSIDL_PROGRAMS, TRUE);
    return narrow(path);
}

// Item texts of a list box in the setup process, in the list's own order; if LB_GETCOUNT returns
// LB_ERR (-1), the loop does not run and the result is empty.
std::vector<std::string> listItems(HWND list) {
    std::vector<std::string> items;
    // Across processes only the wide form of the message carries the text.
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t item[MAX_PATH] = {};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item));
        items.push_back(narrow(item));
    }
    return items;
}

// Keys and folders that an installation of the test product leaves.
struct InstallationTraces {
    // Runs when the fixture is destroyed, after every test; SHDeleteKeyW on a key that is not
    // there only returns an error, so each test can clean up after all the others.
    ~InstallationTraces() {
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quend Software\\Tavrello\\UserData\\QuillTest");
        // "Foo" is here although no test installs it: the commas test asserts that its key is
        // absent, so a key left by an earlier run must not survive.
        for (const char* product : {"Demo", "Foo, Pro", "Foo"})
            SHDeleteKeyW(
                HKEY_LOCAL_MACHINE,
                widen(std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + product).c_str());
        // "Alpha Apps" and "Zeta Tools" are made by the program folder test itself; "Demo Group"
        // and "My Group" come from installations.
        for (const char* group : {"Demo Group", "My Group", "Alpha Apps", "Zeta Tools"})
            removeTree(programsFolder() + "\\" + group);
    }
};

class PagesTest : public SetupRunTest {
protected:
    // The base fixture is set up first, so the three files land beside the script that names them
    // (License_Pathname, Readme_Pathname, and Turkish in SetupLanguages).
    void SetUp() override {
        SetupRunTest::SetUp();
        for (const char* file : {"License.txt", "Readme.txt", "Turkish.dat"})
            addFixture(file);
    }

    // Every page switched on, unless `dialogs` switches some off: the first
    // key of a name wins, so the test's own lines come first.
    void writePagesScript(const std::string& dialogs = "", const std::string& setupInfo = "",
                          const std::string& sections = "") {
        // setupInfo goes in before the default SETUP_INFO keys under the same first-key-wins rule,
        // so a test's SetupLanguages replaces English,Turkish; `sections` lands before
        // APPLICATION_FOLDERS, which is where the tests put [FINISH_DIALOG].
        writeRawScript("[GENERAL_INFO]\r\nProductName=Demo\r\nCompanyName=QuillTest\r\nProductVersion=1.0\r\n"
                       "[SETUP_INFO]\r\n" +
                       setupInfo + "EnableUninstaller=No\r\nDefaultInstallationPath=" + installFolder() +
                       "\r\nDefaultShortcutFolderName=Demo Group\r\nSetupLanguages=English,Turkish\r\n"
                       "DefaultSetupLanguage=English\r\n" +
                       "[SYSTEM_REQUIREMENTS]\r\nAnyWindows=Yes\r\n"
                       "[DIALOGS]\r\n" +
                       dialogs +
                       "SplashWindow=No\r\nSetupWindow=Yes\r\nLanguageDialog=Yes\r\nWelcomeDialog=Yes\r\n"
                       "LicenseDialog=Yes\r\nReadmeDialog=Yes\r\nUserInfoDialog=Yes\r\nTargetDirectoryDialog=Yes\r\n"
                       "ProgramGroupDialog=Yes\r\nStartDialog=Yes\r\nFinishDialog=Yes\r\n"
                       "[LICENSE_DIALOG]\r\nLicense_Pathname=%SourceDir%\\License.txt\r\n"
                       "[README_DIALOG]\r\nReadme_Pathname=%SourceDir%\\Readme.txt\r\n" +
                       sections +
                       "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                       "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n"
                       "[SHORTCUTS]\r\ns,%AppSCFolder%\\Demo app,%AppDir%\\app.txt\r\n");
    }

    std::string text(HWND page, int id) { return windowText(GetDlgItem(page, id)); }

    // Leaves the run from a page through the exit confirmation.
    void exitFrom(const char* title) {
        // Cancel on any page brings the exit confirmation; leaving through it still ends the run
        // with exit code 0.
        pressId(title, IDCANCEL);
        press(kExitTitle, "E&xit Setup");
        EXPECT_EQ(exitCode(), 0u);
    }

    InstallationTraces traces;
};

} // namespace

TEST_F(PagesTest, EveryPageInTurnWithItsTexts) {
    // RequiredDiskSpace=1 makes the destination page show its space texts; the finish page offers
    // to run an app.exe that is left unchecked, so Finish starts nothing.
    writePagesScript("", "RequiredDiskSpace=1\r\n",
                     "[FINISH_DIALOG]\r\nShow_ViewReadme_CheckBox=no\r\nShow_RunApplication_CheckBox=yes\r\n"
                     "Show_RunApplication_Checked=no\r\nApplication_Pathname=%AppDir%\\app.exe\r\n");
    start();

    HWND page = waitFor("Language");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, 1009), "Choose the language of the installation.");
    EXPECT_EQ(listItems(GetDlgItem(page, IDC_LIST)), (std::vector<std::string>{"English", "Turkish"}));
    // Index 0 is English, the DefaultSetupLanguage, and it is preselected.
    EXPECT_EQ(SendMessageW(GetDlgItem(page, IDC_LIST), LB_GETCURSEL, 0, 0), 0);
    pressId("Language", IDC_NEXT);

    page = waitFor("Welcome");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, 1009), "Welcome to the setup of Demo 1.0.");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_BACK))); // there is a language page to go back to
    pressId("Welcome", IDC_NEXT);

    page = waitFor("Licence agreement");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, IDC_EDIT), "Licence of Demo\r\nLine two \xC3\xA9\xC3\xBC.\r\n"); // up to the NUL
    EXPECT_EQ(text(page, 1010),
              "Do you accept all the terms of the licence agreement? If you choose No, Setup will end.");
    // Yes accepts the licence and moves on; No would ask to exit, as LicenceNoAndEscAskYesGoesOn
    // shows.
    pressId("Licence agreement", IDYES);

    page = waitFor("Read me");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, IDC_EDIT), "Read me first.\r\n");
    pressId("Read me", IDC_NEXT);

    page = waitFor("User information");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, 1010), "Name:");
    EXPECT_EQ(text(page, 1005), "");
    pressId("User information", IDC_NEXT);

    page = waitFor("Destination folder");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, IDC_EDIT), installFolder());
    EXPECT_EQ(text(page, 1013), "Space required:");
    // The required space is the script's number followed by " KB"; Next stays enabled because the
    // disk has more than 1 KB free.
    EXPECT_EQ(text(page, 1037), "1 KB");
    EXPECT_NE(text(page, 1038).find(" KB"), std::string::npos);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_NEXT)));
    pressId("Destination folder", IDC_NEXT);

    page = waitFor("Program folder");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, IDC_EDIT), "Demo Group");
    pressId("Program folder", IDC_NEXT);

    // Next on the start page performs the installation before the finish page appears.
    pressId(kStartTitle, IDC_NEXT);

    page = waitFor("Setup complete");
    ASSERT_NE(page, nullptr);
    // The script switches the readme box off and the run-application box on, so only one of the
    // two is visible; Back is disabled once the files are installed.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 1020)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, 1021)));
    EXPECT_EQ(text(page, 1021), "Start Demo");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_BACK)));
    pressId("Setup complete", IDC_FINISH);
    EXPECT_EQ(exitCode(), 0u);

    EXPECT_EQ(readFile(installFolder() + "\\app.txt"), "application");
    EXPECT_TRUE(exists(programsFolder() + "\\Demo Group\\Demo app.lnk"));
    std::string log = readFile(installFolder() + "\\setup.log");
    EXPECT_NE(log.find(programsFolder() + "\\Demo Group\\Demo app.lnk"), std::string::npos);
    // With both buffers null, RegGetValueW only checks that AppDir exists as a string; the
    // application data is written even with EnableUninstaller=No.
    EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quend Software\\Tavrello\\UserData\\QuillTest\\Demo\\1.0",
                           L"AppDir", RRF_RT_REG_SZ, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
}

TEST_F(PagesTest, TurkishTextsFollowTheLanguageChoice) {
    // Only the language, welcome and start pages remain, so the run reaches the start page after
    // one welcome page.
    writePagesScript("WelcomeDialog=Yes\r\nLicenseDialog=No\r\nReadmeDialog=No\r\nUserInfoDialog=No\r\n"
                     "TargetDirectoryDialog=No\r\nProgramGroupDialog=No\r\n");
    start();
    HWND page = waitFor("Language");
    ASSERT_NE(page, nullptr);
    // Index 1 is Turkish, following the order in SetupLanguages=English,Turkish.
    SendMessageW(GetDlgItem(page, IDC_LIST), LB_SETCURSEL, 1, 0);
    pressId("Language", IDC_NEXT);

    page = waitFor("Hosgeldiniz");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, 1009), "Merhaba, Demo kurulumu.");
    EXPECT_EQ(text(page, 1010), "This program installs Demo on your computer."); // missing in Turkish
    EXPECT_EQ(text(page, IDC_NEXT), "&Ileri >");
    pressId("Hosgeldiniz", IDC_NEXT);

    page = waitFor("Kuruluma hazir");
    ASSERT_NE(page, nullptr);
    // The first 13 characters of the start page summary are the Turkish destination label.
    EXPECT_EQ(text(page, IDC_EDIT).substr(0, 13), "Hedef klasor:");
    pressId("Kuruluma hazir", IDCANCEL);
    HWND confirmation = waitFor(kExitTitle);
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(clickButton(confirmation, "E&xit Setup"));
    EXPECT_EQ(exitCode(), 0u);
}

TEST_F(PagesTest, LicenceNoAndEscAskYesGoesOn) {
    // Every page except the licence and start pages is off, so the run opens directly on the
    // licence.
    writePagesScript("LanguageDialog=No\r\nWelcomeDialog=No\r\nReadmeDialog=No\r\nUserInfoDialog=No\r\n"
                     "TargetDirectoryDialog=No\r\nProgramGroupDialog=No\r\n");
    start();
    // No and Cancel must each ask to exit; Resume returns to the licence page enabled, with its
    // text unchanged.
    for (int answer : {IDNO, static_cast<int>(IDCANCEL)}) {
        pressId("Licence agreement", answer);
        press(kExitTitle, "&Resume");
        HWND page = waitFor("Licence agreement");
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(IsWindowEnabled(page));
        EXPECT_EQ(text(page, IDC_EDIT), "Licence of Demo\r\nLine two \xC3\xA9\xC3\xBC.\r\n");
    }
    pressId("Licence agreement", IDYES);
    EXPECT_NE(waitFor(kStartTitle), nullptr);
    exitFrom(kStartTitle);
}

TEST_F(PagesTest, DestinationFolderTypedBackAndSpace) {
    writePagesScript("LanguageDialog=No\r\nLicenseDialog=No\r\nReadmeDialog=No\r\nUserInfoDialog=No\r\n"
                     "ProgramGroupDialog=No\r\n");
    start();
    pressId("Welcome", IDC_NEXT);
    HWND page = waitFor("Destination folder");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 1013))); // no requirement, no space texts
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 1038)));
    // The shell's folder browser, with the language file's caption; cancelled,
    // it changes nothing.
    pressId("Destination folder", IDC_BROWSE);
    HWND browser = waitFor("Choose a folder");
    ASSERT_NE(browser, nullptr);
    // Cancel posted to the browser, not sent, so the test is not blocked while the browser closes.
    PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(waitUntilGone(browser));
    ASSERT_TRUE(waitForPostedMessages(page)); // the page is done with the browser's answer
    EXPECT_EQ(text(page, IDC_EDIT), installFolder());

    // Without a folder, Next does nothing.
    SendMessageW(GetDlgItem(page, IDC_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    // With an empty folder, the Next press is expected to be refused and the page stays.
    pressId("Destination folder", IDC_NEXT, Press::Refused);

    SendMessageW(GetDlgItem(page, IDC_EDIT), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(widen(target / "Elsewhere").c_str()));
    // Back discards the typed folder: going forward again shows the script's default, as the next
    // check confirms.
    pressId("Destination folder", IDC_BACK); // the typed folder is dropped
    pressId("Welcome", IDC_NEXT);
    page = waitFor("Destination folder");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, IDC_EDIT), installFolder());

    SendMessageW(GetDlgItem(page, IDC_EDIT), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(widen(target / "Elsewhere").c_str()));
    pressId("Destination folder", IDC_NEXT);
    page = waitFor(kStartTitle);
    ASSERT_NE(page, nullptr);
    // 23 is the length of "Destination folder:\r\n  ", 19 + 2 + 2, so the slice covers the label
    // and the typed folder exactly.
    EXPECT_EQ(text(page, IDC_EDIT).substr(0, 23 + (target / "Elsewhere").size()),
              "Destination folder:\r\n  " + target / "Elsewhere");
    pressId(kStartTitle, IDC_NEXT);
    pressId("Setup complete", IDC_FINISH);
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(readFile(target / "Elsewhere\\app.txt"), "application");
    // Installing elsewhere never creates the default folder.
    EXPECT_FALSE(exists(installFolder()));
}

TEST_F(PagesTest, TooLittleSpaceKeepsNextDisabled) {
    writePagesScript("LanguageDialog=No\r\nWelcomeDialog=No\r\nLicenseDialog=No\r\nReadmeDialog=No\r\n"
                     "UserInfoDialog=No\r\nProgramGroupDialog=No\r\n",
                     "RequiredDiskSpace=4000000000\r\n");
    start();
    HWND page = waitFor("Destination folder");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, 1013), "Space required:");
    EXPECT_EQ(text(page, 1015), "Space available:");
    EXPECT_EQ(text(page, 1037), "4000000000 KB");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_NEXT)));
    exitFrom("Destination folder");
}

TEST_F(PagesTest, ProgramFolderListsSelectsAndStores) {
    for (const char* group : {"Zeta Tools", "Alpha Apps"})
        CreateDirectoryW(widen(programsFolder() + "\\" + group).c_str(), nullptr);
    // A file, not a folder, in the Programs folder, to check that the list takes only folders.
    writeFile(programsFolder() + "\\Loose shortcut.lnk", "not a folder");
    writePagesScript("LanguageDialog=No\r\nWelcomeDialog=No\r\nLicenseDialog=No\r\nReadmeDialog=No\r\n"
                     "UserInfoDialog=No\r\nTargetDirectoryDialog=No\r\n");
    start();
    HWND page = waitFor("Program folder");
    ASSERT_NE(page, nullptr);
    // Deleted only once the page is up, so the listing had the chance to pick it up.
    DeleteFileW(widen(programsFolder() + "\\Loose shortcut.lnk").c_str());
    HWND list = GetDlgItem(page, IDC_LIST);
    std::vector<std::string> items = listItems(list);
    EXPECT_EQ(std::count(items.begin(), items.end(), "Loose shortcut.lnk"), 0);
    auto alpha = std::find(items.begin(), items.end(), "Alpha Apps");
    auto zeta = std::find(items.begin(), items.end(), "Zeta Tools");
    ASSERT_NE(alpha, items.end());
    ASSERT_NE(zeta, items.end());
    EXPECT_LT(alpha, zeta); // sorted by the list

    // LB_SETCURSEL does not notify the parent, so the test posts LBN_SELCHANGE itself and then
    // waits, as the page handles it asynchronously.
    SendMessageW(list, LB_SETCURSEL, zeta - items.begin(), 0);
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    waitUntil([&] { return text(page, IDC_EDIT) == "Zeta Tools"; }, kWindowTimeout);
    EXPECT_EQ(text(page, IDC_EDIT), "Zeta Tools");

    // The typed name wins over the list's choice; the script's "Demo Group" is never created.
    SendMessageW(GetDlgItem(page, IDC_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"My Group"));
    pressId("Program folder", IDC_NEXT);
    pressId(kStartTitle, IDC_NEXT);
    pressId("Setup complete", IDC_FINISH);
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_TRUE(exists(programsFolder() + "\\My Group\\Demo app.lnk"));
    EXPECT_FALSE(exists(programsFolder() + "\\Demo Group"));
}

TEST_F(PagesTest, FinishIgnoresEscAndStartsTheApplicationAfterTheReadme) {
    CommandRecord record;
    // Each recorded program pauses 1500 ms, so timing shows whether setup waited for it.
    record.setDelay(1500);
    copyFileOrThrow(CommandRecord::recorderPath(), program / "viewer.exe");
    copyFileOrThrow(CommandRecord::recorderPath(), program / "app.exe");
    writePagesScript("LanguageDialog=No\r\nWelcomeDialog=No\r\nLicenseDialog=No\r\nReadmeDialog=No\r\n"
                     "UserInfoDialog=No\r\nTargetDirectoryDialog=No\r\nProgramGroupDialog=No\r\nStartDialog=No\r\n",
                     "",
                     "[FINISH_DIALOG]\r\nShow_ViewReadme_CheckBox=yes\r\nShow_ViewReadme_Checked=yes\r\n"
                     "Readme_Pathname=" +
                         program / "viewer.exe" +
                         "\r\nShow_RunApplication_CheckBox=yes\r\n"
                         "Show_RunApplication_Checked=true\r\nApplication_Pathname=" +
                         program / "app.exe" + "\r\n");
    start();
    HWND page = waitFor("Setup complete");
    ASSERT_NE(page, nullptr);
    // Both Esc (IDCANCEL) and the close command must be ignored on the finish page; no exit
    // confirmation may appear.
    PostMessageW(page, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(page, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(waitForPostedMessages(page));
    EXPECT_TRUE(IsWindowVisible(page));
    EXPECT_TRUE(IsWindowEnabled(page)); // no confirmation over it
    EXPECT_EQ(FindWindowW(L"#32770", widen(kExitTitle).c_str()), nullptr);

    // Enter presses Finish, the default button.
    GUITHREADINFO focus = {};
    focus.cbSize = sizeof focus;
    GetGUIThreadInfo(GetWindowThreadProcessId(page, nullptr), &focus);
    // Enter goes to the focused control of setup's GUI thread, or to the page when nothing has
    // focus, so the dialog's default button handles it.
    PostMessageW(focus.hwndFocus ? focus.hwndFocus : page, WM_KEYDOWN, VK_RETURN, 0);
    // Timed from Enter until the process ends, so the elapsed time includes the viewer's 1500 ms
    // pause.
    DWORD finished = GetTickCount();
    EXPECT_EQ(exitCode(), 0u);
    DWORD elapsed = GetTickCount() - finished;

    // The application records after its pause, once the run has ended.
    std::vector<std::string> lines = record.waitForLines(2, kExitTimeout);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("viewer.exe"), std::string::npos);
    EXPECT_NE(lines[1].find("app.exe"), std::string::npos);
    EXPECT_GE(elapsed, 1500u); // the setup waited for the viewer before starting the application
}

// Which desktop's shell the finish page finds beside the elevated setup,
// and whether its programs run as the shell's user.
struct DesktopShellCase {
    // Used as the test's name, through PrintTo and the instantiation's name lambda.
    const char* name;
    std::optional<ShellStandIn::Token> shell;
    // True when both programs are expected to have the shell's process as parent, unelevated and
    // with the user's environment.
    bool asShellsUser;
};

// Makes gtest print a case by its name instead of its bytes.
void PrintTo(const DesktopShellCase& shellCase, std::ostream* out) {
    *out << shellCase.name;
}

class FinishUserTest : public PagesTest, public ::testing::WithParamInterface<DesktopShellCase> {};

TEST_P(FinishUserTest, TheReadmeThenTheApplicationAsTheDesktopsUser) {
    std::optional<ShellStandIn> shell;
    if (GetParam().shell) {
        shell.emplace(*GetParam().shell);
        ASSERT_TRUE(shell->standing());
    }
    CommandRecord record;
    record.setDelay(1500);
    record.recordParent();
    record.shareWithUsersEnvironment();
    copyFileOrThrow(CommandRecord::recorderPath(), program / "viewer.exe");
    copyFileOrThrow(CommandRecord::recorderPath(), program / "app.exe");
    // The readme is a document: the shell's way goes through its file type.
    DocumentType type(".setuptestnote", "\"" + program / "viewer.exe" + "\" \"%1\"");
    const std::string readme = program / "readme.setuptestnote";
    writeFile(readme, "read me");
    writePagesScript("LanguageDialog=No\r\nWelcomeDialog=No\r\nLicenseDialog=No\r\nReadmeDialog=No\r\n"
                     "UserInfoDialog=No\r\nTargetDirectoryDialog=No\r\nProgramGroupDialog=No\r\nStartDialog=No\r\n",
                     "",
                     "[FINISH_DIALOG]\r\nShow_ViewReadme_CheckBox=yes\r\nShow_ViewReadme_Checked=yes\r\n"
                     "Readme_Pathname=" +
                         readme +
                         "\r\nShow_RunApplication_CheckBox=yes\r\nShow_RunApplication_Checked=yes\r\n"
                         "Application_Pathname=" +
                         program / "app.exe" + "\r\n");
    start();
    DWORD pressed = GetTickCount();
    pressId("Setup complete", IDC_FINISH);
    EXPECT_EQ(exitCode(), 0u);
    DWORD elapsed = GetTickCount() - pressed;

    // The process each was started under, whether it ran elevated, and
    // whose environment it had.
    const std::string startedBy = GetParam().asShellsUser ? "|" + std::to_string(shell->processId()) + "|0|user"
                                                          : "|" + std::to_string(setup->processId()) + "|1|caller";
    std::vector<std::string> lines = record.waitForLines(2, kExitTimeout);
    // Both programs have the same parent, elevation and environment, and the viewer is recorded
    // first.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "\"" + program / "viewer.exe" + "\" \"" + readme + "\"|1" + startedBy,
                         "\"" + program / "app.exe" + "\"|-1" + startedBy,
                     }));
    EXPECT_GE(elapsed, 1500u); // the application waited for the viewer to end
}

// The elevated shell case expects setup to start the programs itself, the same as having no shell.
INSTANTIATE_TEST_SUITE_P(Shells, FinishUserTest,
                         ::testing::Values(DesktopShellCase{"NoShell", std::nullopt, false},
                                           DesktopShellCase{"UnelevatedShell", ShellStandIn::Token::Limited, true},
                                           // Its programs would be elevated too: setup starts them itself.
                                           DesktopShellCase{"ElevatedShell", ShellStandIn::Token::Elevated, false}),
                         [](const ::testing::TestParamInfo<DesktopShellCase>& info) {
                             // The case name becomes the test name suffix, e.g.
                             // Shells/FinishUserTest.TheReadmeThenTheApplicationAsTheDesktopsUser/NoShell.
                             return std::string(info.param.name);
                         });

TEST_F(PagesTest, TheApplicationInAFolderWithABlankIsStartedItself) {
    BlankPathPrograms programs;
    CommandRecord record;
    // Started unquoted, the application's path would start C:\Program.exe,
    // which records its own path after the command line.
    record.recordProgramPath();
    std::string application = BlankPathPrograms::program();
    writePagesScript("LanguageDialog=No\r\nWelcomeDialog=No\r\nLicenseDialog=No\r\nReadmeDialog=No\r\n"
                     "UserInfoDialog=No\r\nTargetDirectoryDialog=No\r\nProgramGroupDialog=No\r\nStartDialog=No\r\n",
                     "",
                     "[FINISH_DIALOG]\r\nShow_ViewReadme_CheckBox=no\r\nShow_RunApplication_CheckBox=yes\r\n"
                     "Show_RunApplication_Checked=yes\r\nApplication_Pathname=" +
                         application + "\r\n");
    start();
    pressId("Setup complete", IDC_FINISH);
    EXPECT_EQ(exitCode(), 0u);

    // Nothing waits for the application: it may record after the run has ended.
    std::vector<std::string> lines = record.waitForLines(1, kExitTimeout);
    // The last field is the recorder's own path, which equals the application path, so the program
    // with the blank in its path was started and not C:\Program.exe.
    EXPECT_EQ(lines, (std::vector<std::string>{"\"" + application + "\"|-1|" + application}));
}

TEST_F(PagesTest, AMissingLanguageFileEndsTheRunWithItsReport) {
    writePagesScript("WelcomeDialog=No\r\nLicenseDialog=No\r\nReadmeDialog=No\r\nUserInfoDialog=No\r\n"
                     "TargetDirectoryDialog=No\r\nProgramGroupDialog=No\r\n",
                     "SetupLanguages=English,Klingon\r\n");
    start();
    HWND page = waitFor("Language");
    ASSERT_NE(page, nullptr);
    // Index 1 is Klingon, the language whose file is missing.
    SendMessageW(GetDlgItem(page, IDC_LIST), LB_SETCURSEL, 1, 0);
    pressId("Language", IDC_NEXT);
    HWND box = waitFor("Error");
    ASSERT_NE(box, nullptr);
    std::vector<std::string> texts = staticTexts(box);
    ASSERT_FALSE(texts.empty());
    // rfind at position 0 equal to 0 means the last text starts with the report.
    EXPECT_EQ(texts.back().rfind("Can not open file: \"", 0), 0u) << texts.back();
    EXPECT_NE(texts.back().find("Klingon.dat\""), std::string::npos) << texts.back();
    EXPECT_TRUE(clickButton(box, "OK"));
    // After the report, the run ends with exit code -1 and installs nothing.
    EXPECT_EQ(exitCode(), static_cast<DWORD>(-1));
    EXPECT_FALSE(exists(installFolder()));
}

TEST_F(PagesTest, CommasAndPercentSignsInTheFolderAndTheProductNameStayWhereTheyAre) {
    // EnableUninstaller=Yes gives an Add/Remove Programs entry, so the comma in the product name
    // reaches a registry key name.
    writeRawScript("[GENERAL_INFO]\r\nProductName=Foo, Pro\r\nCompanyName=QuillTest\r\nProductVersion=1.0\r\n"
                   "[SETUP_INFO]\r\nEnableUninstaller=Yes\r\nAddRemoveProgramsDescription=%ProductName% 1.0\r\n"
                   "DefaultInstallationPath=" +
                   installFolder() +
                   "\r\n[SYSTEM_REQUIREMENTS]\r\nAnyWindows=Yes\r\n"
                   "[DIALOGS]\r\nSetupWindow=Yes\r\nTargetDirectoryDialog=Yes\r\nStartDialog=Yes\r\n"
                   "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                   "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n");
    start();
    HWND page = waitFor("Destination folder");
    ASSERT_NE(page, nullptr);
    // The folder contains ",0,0", like the field separators of an APPLICATION_FILES line, and
    // "%TempDir%", the form of a script variable.
    const std::string typed = target / "Tools,0,0\\100%TempDir%";
    SendMessageW(GetDlgItem(page, IDC_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(widen(typed).c_str()));
    pressId("Destination folder", IDC_NEXT);
    pressId(kStartTitle, IDC_NEXT);
    EXPECT_EQ(exitCode(), 0u);

    // The folder as it was typed, not the text before its first comma nor a
    // folder with the temporary folder in its name.
    EXPECT_EQ(readFile(typed + "\\app.txt"), "application");
    std::string log = readFile(typed + "\\setup.log");
    // The log lists the file under the typed folder, unsplit and unexpanded.
    EXPECT_NE(log.find("[APPFILES]\r\n" + typed + "\\app.txt\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Foo, Pro\r\n"), std::string::npos)
        << log;
    // The product's own Add/Remove Programs entry, and no other product's.
    const char* key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Foo, Pro";
    wchar_t text[MAX_PATH] = {};
    DWORD size = sizeof text;
    EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, widen(key).c_str(), L"DisplayName", RRF_RT_REG_SZ, nullptr, text, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(narrow(text), "Foo, Pro 1.0");
    size = sizeof text;
    EXPECT_EQ(
        RegGetValueW(HKEY_LOCAL_MACHINE, widen(key).c_str(), L"UninstallString", RRF_RT_REG_SZ, nullptr, text, &size),
        ERROR_SUCCESS);
    // The uninstaller path is quoted as a whole, commas included.
    EXPECT_EQ(narrow(text), "\"" + typed + "\\uninstall.exe\"");
    RegistryKey other;
    // No key named after the text before the comma.
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Foo", 0,
                            KEY_READ, other.receive()),
              ERROR_SUCCESS);
}
