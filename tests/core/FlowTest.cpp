/*
 * Runs setup.exe end to end. Each test writes a Setup.ini next to a copy of the program and starts
 * the program from a second folder that holds setup.zip. The test drives the dialogs from outside
 * by title and button text, while setup installs into a third folder. Results are read from the
 * exit code, the installed files, setup.log, recorded commands, pending file moves and what exists
 * on disk. SetupExeDefault puts Wine per-program settings in place for one test and removes them
 * again afterwards.
 */
#include "helpers/CommandRecord.h"
#include "helpers/PendingMoves.h"
#include "helpers/ProgramDriver.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kStartTitle = "Ready to install";
const char* const kProgressTitle = "Installing";
const char* const kExitTitle = "Exit Setup";

// True when anything, file or folder, exists at the path.
bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A registry value of Wine's per-program settings for setup.exe, removed
// again when the test ends.
class SetupExeDefault {
public:
    // Creates the setup.exe key under Wine's AppDefaults, plus the subkey, and writes one string
    // value. The byte count includes the terminating null that REG_SZ data carries, and failures
    // go unchecked.
    SetupExeDefault(const std::string& subkey, const char* name, const char* value)
        : key("Software\\Wine\\AppDefaults\\setup.exe" + subkey) {
        HKEY handle = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr);
        RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>(strlen(value) + 1));
        RegCloseKey(handle);
    }
    // Deletes the whole setup.exe key, subkeys included, so no setting carries into later tests.
    ~SetupExeDefault() { SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\setup.exe"); }
    SetupExeDefault(const SetupExeDefault&) = delete;
    SetupExeDefault& operator=(const SetupExeDefault&) = delete;

private:
    std::string key;
};

// setup.exe with a script of the test's making, in a folder of its own,
// started from another folder that holds the archive, installing into a
// third. The test drives its windows from outside.
class FlowTest : public ::testing::Test {
protected:
    // Each test gets setup.exe, its English.dat and a two-entry setup.zip in the current folder;
    // Setup.ini is left to writeScript.
    void SetUp() override {
        copyFileOrThrow(testProgramFolder() + "\\setup.exe", program / "setup.exe");
        copyFileOrThrow(fixturePath("flow", "English.dat"), program / "English.dat");
        writeZip(current / "setup.zip", {{"app.txt", "application"}, {"readme.txt", "read me"}});
    }

    // The script: a background window, the start page and the progress
    // page, one folder and one file, unless the test says otherwise.
    void writeScript(const std::string& setupInfo = "", const std::string& dialogs = "StartDialog=Yes\r\n",
                     const std::string& records = "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                                                  "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n",
                     const std::string& requirements = "AnyWindows=Yes\r\n") {
        // setupInfo lines go into [SETUP_INFO], requirements into [SYSTEM_REQUIREMENTS], dialogs
        // into [DIALOGS], and records after [SETUP_WINDOW]. The default installation path is the
        // target folder's Demo.
        writeFile(program / "Setup.ini",
                  "[GENERAL_INFO]\r\nProductName=Demo\r\nProductVersion=1.0\r\n"
                  "[SETUP_INFO]\r\nEnableUninstaller=No\r\nDefaultShortcutFolderName=Demo Group\r\n"
                  "DefaultInstallationPath=" +
                      installFolder() + "\r\n" + setupInfo + "[SYSTEM_REQUIREMENTS]\r\n" + requirements +
                      "[DIALOGS]\r\nSplashWindow=No\r\nSetupWindow=Yes\r\n" + dialogs +
                      "[SETUP_WINDOW]\r\nWindowTitle=%ProductName% Setup\r\nGradientFill=Yes\r\n" + records);
    }

    std::string installFolder() const { return target / "Demo"; }

    void start(const std::string& arguments = "") {
        // The working folder is the one holding setup.zip, not the program's folder.
        setup = std::make_unique<RunningProgram>(program / "setup.exe", arguments, current.path());
    }

    HWND waitFor(const char* title) {
        // Dialogs are found by the dialog class #32770 and their title. A miss fails the test but
        // still returns null so the caller can stop.
        HWND window = setup->waitForWindow("#32770", title, kWindowTimeout);
        EXPECT_NE(window, nullptr) << "no window \"" << title << "\"";
        return window;
    }

    // Presses a button of the window with that title once it is there.
    void press(const char* title, const char* button) {
        HWND window = waitFor(title);
        if (window) {
            EXPECT_TRUE(clickButton(window, button)) << "no button \"" << button << "\" on \"" << title << "\"";
        }
    }

    DWORD exitCode() {
        // 12345 stays when setup.exe does not end in time, so a timeout cannot pass as exit code
        // 0.
        DWORD code = 12345;
        EXPECT_TRUE(setup->waitForExit(kExitTimeout, code)) << "setup.exe did not end";
        return code;
    }

    TempFolder program;
    TempFolder current;
    TempFolder target;
    std::unique_ptr<RunningProgram> setup;
};

} // namespace

TEST_F(FlowTest, NormalInstallationOverTheBackground) {
    writeScript();
    start();
    HWND page = waitFor(kStartTitle);
    ASSERT_NE(page, nullptr);

    // Found by class name and the title WindowTitle gives, with %ProductName% filled in as Demo.
    HWND background = FindWindowA("Pellwick", "Demo Setup");
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(IsWindowVisible(background));
    EXPECT_TRUE(IsZoomed(background));
    EXPECT_FALSE(IsWindowEnabled(background)); // the page's owner, while the page is up
    EXPECT_EQ(GetWindow(page, GW_OWNER), background);

    // Control 1005 of the start page shows the destination folder and the program folder from the
    // script.
    EXPECT_EQ(windowText(GetDlgItem(page, 1005)),
              "Destination folder:\r\n  " + installFolder() + "\r\n\r\nProgram folder:\r\n  Demo Group");
    EXPECT_TRUE(clickButton(page, "&Next >"));
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(readFile(installFolder() + "\\app.txt"), "application");
    // setup.log in the installation folder names each file put there.
    EXPECT_NE(readFile(installFolder() + "\\setup.log").find(installFolder() + "\\app.txt"), std::string::npos);
}

TEST_F(FlowTest, BackOnTheFirstPageEndsTheRun) {
    writeScript();
    start();
    // Back on the very first page ends setup with code 0, and nothing is made.
    press(kStartTitle, "< &Back");
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_FALSE(exists(installFolder()));
}

TEST_F(FlowTest, CancelAsksResumeStaysExitEnds) {
    writeScript();
    start();
    press(kStartTitle, "Cancel");
    press(kExitTitle, "&Resume");
    HWND page = waitFor(kStartTitle);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsWindowEnabled(page));
    EXPECT_EQ(FindWindowA("#32770", kExitTitle), nullptr);

    PostMessageA(page, WM_SYSCOMMAND, SC_CLOSE, 0); // the close box asks as well
    press(kExitTitle, "E&xit Setup");
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_FALSE(exists(installFolder()));
}

TEST_F(FlowTest, ExitDuringTheInstallationStopsItAndLogsWhatWasDone) {
    std::string folders = "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n";
    // 200 extra folders make the installation last long enough to be cancelled halfway.
    for (int i = 0; i < 200; ++i)
        folders += "%AppDir%\\f" + std::to_string(1000 + i) + "\r\n";
    writeScript("", "StartDialog=Yes\r\n", folders);
    start();
    press(kStartTitle, "&Next >");
    press(kProgressTitle, "Cancel");
    press(kExitTitle, "&Resume");
    Sleep(300); // the installation goes on meanwhile
    press(kProgressTitle, "Cancel");
    press(kExitTitle, "E&xit Setup");
    EXPECT_EQ(exitCode(), 0u);

    int made = 0;
    for (int i = 0; i < 200; ++i)
        made += exists(installFolder() + "\\f" + std::to_string(1000 + i)) ? 1 : 0;
    // Some but not all folders were made, so the run stopped partway.
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 200);
    // Every folder made is in setup.log, for the uninstaller.
    std::string log = readFile(installFolder() + "\\setup.log");
    // Assumes the folders are made in script order. With made equal to 57, f1000 to f1056 must be
    // in setup.log and f1057 must not.
    for (int i = 0; i < made; ++i)
        EXPECT_NE(log.find(installFolder() + "\\f" + std::to_string(1000 + i)), std::string::npos) << i;
    EXPECT_EQ(log.find(installFolder() + "\\f" + std::to_string(1000 + made)), std::string::npos);
}

TEST_F(FlowTest, DryRunInstallsNothingButRunsTheCommandAfterInstallation) {
    for (const char* option : {"-i", "-I"}) {
        SCOPED_TRACE(option);
        // A fresh CommandRecord for each option, so each run is checked for exactly one recorded
        // command.
        CommandRecord record;
        // [RUNAPPS] runs the recorder after installation with the argument "after".
        writeScript("", "StartDialog=Yes\r\n",
                    "[RUNAPPS]\r\nRunAfterInstall=yes\r\nAfterInstall=" + CommandRecord::recorderPath() +
                        ",after,,1\r\n[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                        "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n");
        start(option);
        press(kStartTitle, "&Next >");
        HWND progress = waitFor(kProgressTitle);
        EXPECT_NE(progress, nullptr); // the bar still moves
        EXPECT_EQ(exitCode(), 0u);
        // The dry run made no installation folder, yet the command after installation still ran.
        EXPECT_FALSE(exists(installFolder()));
        ASSERT_EQ(record.lines().size(), 1u);
        EXPECT_NE(record.lines()[0].find("after"), std::string::npos);
    }
}

TEST_F(FlowTest, SilentRunShowsOnlyTheProgress) {
    // SetupType=1 runs without pages even though StartDialog and FinishDialog are set; only the
    // progress page shows.
    writeScript("SetupType=1\r\n", "StartDialog=Yes\r\nFinishDialog=Yes\r\n");
    start();
    EXPECT_NE(waitFor(kProgressTitle), nullptr);
    HWND background = FindWindowA("Pellwick", nullptr);
    // The background window either was never made or stays hidden.
    EXPECT_TRUE(background == nullptr || !IsWindowVisible(background));
    EXPECT_EQ(FindWindowA("#32770", kStartTitle), nullptr);
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(readFile(installFolder() + "\\app.txt"), "application");
}

TEST_F(FlowTest, SystemCheckRefusalEndsBeforeAnyPage) {
    // Wine reports the Windows version a program's settings ask for.
    SetupExeDefault windowsXp("", "Version", "winxp");
    // Only Windows 2000 is allowed and AbortInstallation is on, so the Windows XP that Wine
    // reports is refused before any page.
    writeScript("", "StartDialog=Yes\r\n", "", "AnyWindows=No\r\nWindows2000=Yes\r\nAbortInstallation=Yes\r\n");
    start();
    HWND box = waitFor("Setup");
    ASSERT_NE(box, nullptr);
    // The last static text of the message box carries the refusal.
    EXPECT_EQ(staticTexts(box).back(), "Windows XP is not supported. Setup will now end.");
    EXPECT_TRUE(clickButton(box, "OK"));
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_FALSE(exists(installFolder()));
}

TEST_F(FlowTest, FileInUseAsksForARestart) {
    PendingMovesGuard pending;
    // Puts an existing app.txt in place for setup to replace.
    CreateDirectoryA(installFolder().c_str(), nullptr);
    writeFile(installFolder() + "\\app.txt", "old");
    // Older than the archive's entry, readable for the comparison, but
    // neither writable nor movable.
    HANDLE locked = CreateFileA((installFolder() + "\\app.txt").c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                                FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME old = {0, 0x01B00000}; // in the 1980s
    SetFileTime(locked, nullptr, nullptr, &old);
    writeScript("SetupType=1\r\n", "", "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,3\r\n");
    start();
    HWND question = waitFor("Restart Windows");
    // Closed only after the question is up, so the file stays locked while setup tries to replace
    // it.
    CloseHandle(locked);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(staticTexts(question).back(), "Setup has to restart Windows to finish the installation. Restart now?");
    EXPECT_TRUE(clickButton(question, "&No"));
    EXPECT_EQ(exitCode(), 0u);
    // With No, the old content stays and the replacement is left among the pending moves;
    // PendingMovesGuard is held for the whole test.
    EXPECT_EQ(readFile(installFolder() + "\\app.txt"), "old");
    EXPECT_NE(pendingMoves().find("app.txt"), std::string::npos);
}

TEST_F(FlowTest, SourceFolderComesFromTheOptionOrTheProgram) {
    TempFolder source;
    struct Case {
        std::string arguments;
        std::string installed;
    } const cases[] = {
        {"-d " + source.path(), source / "Installed"},
        {"-d", program / "Installed"},
        {"-D " + source.path() + " -s /x", source / "Installed"},
    };
    // -d with a folder uses that folder, -d alone uses the program's own folder, and -D works the
    // same with further options after it.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments);
        // DefaultInstallationPath is built on %SourceDir%, so where app.txt lands shows which
        // source folder setup took.
        writeFile(program / "Setup.ini", "[GENERAL_INFO]\r\nProductName=Demo\r\n[SETUP_INFO]\r\nSetupType=1\r\n"
                                         "DefaultInstallationPath=%SourceDir%\\Installed\r\n"
                                         "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                                         "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n");
        start(test.arguments);
        EXPECT_EQ(exitCode(), 0u);
        EXPECT_EQ(readFile(test.installed + "\\app.txt"), "application");
        // Removed so the next case starts with no earlier installation in place.
        removeTree(test.installed);
    }
}

TEST_F(FlowTest, LibrariesBesideTheProgramAreNotLoaded) {
    // A stand-in that leaves a mark when loaded, preferred by Wine's loader
    // over its own, as Windows would prefer a DLL in the program's folder.
    // (version.dll cannot be shown this way under Wine: Wine's own advapi32
    // imports it while the process starts, before the program runs.)
    copyFileOrThrow(fixturePath("support", "versioned_5_1_2600.dll"), program / "comctl32.dll");
    // native,builtin makes Wine's loader prefer the comctl32.dll beside setup.exe.
    SetupExeDefault overrides("\\DllOverrides", "comctl32", "native,builtin");
    std::string marker = target / "loaded.mark";
    // setup.exe inherits this variable, so if the copy beside it were loaded, the marker file
    // would be created.
    SetEnvironmentVariableA("SETUP_TEST_MODULE_MARKER", marker.c_str());

    // The progress bar of the progress page is a common control.
    writeScript("SetupType=1\r\n");
    start();
    EXPECT_EQ(exitCode(), 0u);
    // Cleared before the checks, so later tests start without it.
    SetEnvironmentVariableA("SETUP_TEST_MODULE_MARKER", nullptr);
    // No marker, so the copy beside the program was not loaded, even though the installation ran
    // with its progress page.
    EXPECT_FALSE(exists(marker));
    EXPECT_EQ(readFile(installFolder() + "\\app.txt"), "application");
}
