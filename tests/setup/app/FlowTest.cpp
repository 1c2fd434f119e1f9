#include "base/script/DialogTexts.h"
#include "base/system/JournalFile.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include "helpers/CommandRecord.h"
#include "helpers/MachinePicture.h"
#include "helpers/PendingMoves.h"
#include "helpers/SetupRun.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/ZipWriter.h"
#include "setup/engine/JournalRecovery.h"
#include "setup/wizard/ResourceIds.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using FlowTest = SetupRunTest;

namespace {

// Folder records for the script, f1000 upwards. The installation pauses after
// every record, so enough of them keep the progress page up for seconds: long
// enough for a test to see it, and to press its Cancel.
std::string numberedFolders(int count) {
    std::string records;
    for (int i = 0; i < count; ++i)
        records += "%AppDir%\\f" + std::to_string(1000 + i) + "\r\n";
    return records;
}

// Whether a program of that file name, started by the given process, runs.
bool runsFrom(DWORD parent, const char* fileName) {
    FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return false;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32First(snapshot.get(), &entry); more && !found;
         more = Process32Next(snapshot.get(), &entry))
        found = entry.th32ParentProcessID == parent && lstrcmpiW(entry.szExeFile, widen(fileName).c_str()) == 0;
    return found;
}

} // namespace

TEST_F(FlowTest, NormalInstallationOverTheBackground) {
    writeScript();
    start();
    HWND page = waitFor(kStartTitle);
    ASSERT_NE(page, nullptr);

    HWND background = FindWindowW(L"Pellwick", L"Demo Setup");
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(IsWindowVisible(background));
    EXPECT_TRUE(IsZoomed(background));
    EXPECT_FALSE(IsWindowEnabled(background)); // the page's owner, while the page is up
    EXPECT_EQ(GetWindow(page, GW_OWNER), background);

    EXPECT_EQ(windowText(GetDlgItem(page, 1005)),
              "Destination folder:\r\n  " + installFolder() + "\r\n\r\nProgram folder:\r\n  Demo Group");
    EXPECT_TRUE(clickButton(page, "&Next >"));
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(readFile(installFolder() + "\\app.txt"), "application");
    EXPECT_NE(readFile(installFolder() + "\\setup.log").find(installFolder() + "\\app.txt"), std::string::npos);
}

TEST_F(FlowTest, BackOnTheFirstPageEndsTheRun) {
    writeScript();
    start();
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
    // Hidden as it ends, the confirmation is destroyed a moment later.
    EXPECT_TRUE(waitUntil([] { return FindWindowW(L"#32770", widen(kExitTitle).c_str()) == nullptr; }, kWindowTimeout));

    PostMessageW(page, WM_SYSCOMMAND, SC_CLOSE, 0); // the close box asks as well
    press(kExitTitle, "E&xit Setup");
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_FALSE(exists(installFolder()));
}

// Exit confirmed on the progress page, early or late in the installation:
// what it did is undone, a file it replaced comes back, and the machine is as
// it was before the run.
TEST_F(FlowTest, ExitDuringTheInstallationUndoesIt) {
    // Far more than are made before the test presses Cancel, however slow the
    // machine.
    const int count = 600;
    auto folder = [this](int i) { return installFolder() + "\\f" + std::to_string(1000 + i); };
    auto madeSoFar = [&] {
        int made = 0;
        while (made < count && exists(folder(made)))
            ++made;
        return made;
    };
    writeFile(target / "old.txt", "the user's file");
    writeScript("", "StartDialog=Yes\r\n",
                "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n[APPLICATION_FILES]\r\n1,app.txt," + target / "old.txt" +
                    ",0,0\r\n[SHARED_FOLDERS]\r\n" + numberedFolders(count));
    for (int point : {1, 40}) {
        SCOPED_TRACE(point);
        MachinePicture before;
        before.addFiles(target.path(), {}, MachinePicture::Contents::Seen);
        start();
        press(kStartTitle, "&Next >");
        EXPECT_TRUE(waitUntil([&] { return madeSoFar() >= point; }, kWindowTimeout));
        press(kProgressTitle, "Cancel");
        press(kExitTitle, "&Resume");
        // The installation goes on after Resume.
        int madeAtResume = madeSoFar();
        EXPECT_TRUE(waitUntil([&] { return madeSoFar() > madeAtResume; }, kWindowTimeout));
        EXPECT_EQ(readFile(target / "old.txt"), "application");
        press(kProgressTitle, "Cancel");
        press(kExitTitle, "E&xit Setup");
        EXPECT_EQ(exitCode(), 0u);

        MachinePicture after;
        after.addFiles(target.path(), {}, MachinePicture::Contents::Seen);
        EXPECT_EQ(before.differencesTo(after), std::vector<std::string>{});
    }
}

TEST_F(FlowTest, DryRunInstallsNothingButRunsTheCommandAfterInstallation) {
    for (const char* option : {"-i", "-I"}) {
        SCOPED_TRACE(option);
        CommandRecord record;
        writeScript("", "StartDialog=Yes\r\n",
                    "[RUNAPPS]\r\nRunBeforeInstall=yes\r\nBeforeInstall=" + CommandRecord::recorderPath() +
                        ",before,,1\r\nRunAfterInstall=yes\r\nAfterInstall=" + CommandRecord::recorderPath() +
                        ",after,,1\r\n[APPLICATION_FOLDERS]\r\n%AppDir%\r\n" + numberedFolders(100) +
                        "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n");
        start(option);
        press(kStartTitle, "&Next >");
        HWND progress = waitFor(kProgressTitle);
        EXPECT_NE(progress, nullptr); // the bar still moves
        EXPECT_EQ(exitCode(), 0u);
        EXPECT_FALSE(exists(installFolder()));
        // Both programs are waited for; the record is read until both lines
        // are there, and shows what it holds when one is missing.
        const std::vector<std::string> lines = record.waitForLines(2, kExitTimeout);
        ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
        EXPECT_NE(lines[0].find("before"), std::string::npos);
        EXPECT_NE(lines[1].find("after"), std::string::npos);
    }
}

// A program beside setup.exe, named with %SourceDir%, runs before the
// installation: the folder is set once the script is read, and the command
// is expanded when it runs.
TEST_F(FlowTest, TheProgramBeforeInstallationIsFoundBesideSetup) {
    CommandRecord record;
    copyFileOrThrow(CommandRecord::recorderPath(), program / "prepare.exe");
    writeScript("SetupType=1\r\n", "",
                "[RUNAPPS]\r\nRunBeforeInstall=yes\r\nBeforeInstall=%SourceDir%\\prepare.exe,before,,1\r\n"
                "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n");
    start();
    EXPECT_EQ(exitCode(), 0u);
    const std::vector<std::string> lines = record.waitForLines(1, kExitTimeout);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("before"), std::string::npos) << lines[0];
}

// What a run killed half-way leaves: a file replaced, a folder and a file
// made, all in its journal, named as open. The next silent run undoes it
// before it installs.
TEST_F(FlowTest, ARunCutOffIsUndoneByTheNextStart) {
    TempFolder machine;
    writeFile(machine / "old.txt", "the user's file");
    MachinePicture before;
    before.addFiles(machine.path());
    {
        std::optional<JournalFile> journal = JournalFile::create(machine / "cut.journal");
        ASSERT_TRUE(journal && nameOpenJournal(journal->path()));
        journal->append({Change::FileReplaced, {machine / "old.txt", machine / "old.txt.~setup"}});
        journal->flush();
        MoveFileExW(widen(machine / "old.txt").c_str(), widen(machine / "old.txt.~setup").c_str(), 0);
        writeFile(machine / "old.txt", "half installed");
        journal->append({Change::FolderCreated, {machine / "New"}});
        CreateDirectoryW(widen(machine / "New").c_str(), nullptr);
        journal->append({Change::FileCreated, {machine / "New\\new.txt"}});
        writeFile(machine / "New\\new.txt", "new");
    }
    writeScript("SetupType=1\r\n");
    start();
    EXPECT_EQ(exitCode(), 0u);
    MachinePicture after;
    after.addFiles(machine.path());
    EXPECT_EQ(before.differencesTo(after), std::vector<std::string>{});
    RegistryKey named;
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(kOpenJournalsKey).c_str(), 0, KEY_READ, named.receive()),
              ERROR_SUCCESS);
    // And the run installed as it always does.
    EXPECT_EQ(readFile(installFolder() + "\\app.txt"), "application");
}

// setup.exe killed at several points of a silent installation, as Task
// Manager or a crash would end it: the next start undoes what the run did
// before its first page and says so, and a run after that installs as usual.
TEST_F(FlowTest, AKilledRunIsUndoneByTheNextStartWhereverItWasKilled) {
    const int count = 100;
    auto madeSoFar = [&] {
        int made = 0;
        while (made < count && exists(installFolder() + "\\f" + std::to_string(1000 + made)))
            ++made;
        return made;
    };
    const std::string testKey = "Software\\SetupTests\\Killed";
    auto keyExists = [&] {
        RegistryKey key;
        return RegOpenKeyExW(HKEY_CURRENT_USER, widen(testKey).c_str(), 0, KEY_READ, key.receive()) == ERROR_SUCCESS;
    };
    SHDeleteKeyW(HKEY_CURRENT_USER, widen(testKey).c_str());
    writeFile(target / "old.txt", "the user's file");
    writeFile(target / "kill.ini", "[Settings]\r\nKeep=1\r\n");
    const std::string records = "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n[APPLICATION_FILES]\r\n"
                                "1,app.txt,%AppDir%\\app.txt,0,0\r\n2,app.txt," +
                                target / "old.txt" + ",0,0\r\n[SHARED_FOLDERS]\r\n" + numberedFolders(count) +
                                "[REGISTRY_ENTRIES]\r\nkey,HKCU," + testKey + "\\Deep\r\nvalue,HKCU," + testKey +
                                ",Path,s,%AppDir%\r\n[INI_FILES]\r\n" + target / "kill.ini" +
                                ",Settings,Folder,%AppDir%\r\n";
    auto picture = [&] {
        MachinePicture now;
        now.addFiles(target.path(), {}, MachinePicture::Contents::Seen);
        now.addKey(HKEY_CURRENT_USER, testKey, "HKCU\\Killed");
        now.addKey(HKEY_LOCAL_MACHINE, kOpenJournalsKey, "HKLM\\Setup Journals");
        return now;
    };
    const MachinePicture before = picture();

    // Early, half-way and late: while folders are made, and once the
    // registry is being written.
    const struct {
        const char* name;
        std::function<bool()> reached;
    } points[] = {
        {"first folder", [&] { return madeSoFar() >= 1; }},
        {"half the folders", [&] { return madeSoFar() >= count / 2; }},
        {"registry", keyExists},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(point.name);
        writeScript("SetupType=1\r\n", "StartDialog=Yes\r\n", records);
        start();
        ASSERT_TRUE(waitUntil(point.reached, kExitTimeout));
        setup->kill();
        DWORD code = 0;
        ASSERT_TRUE(setup->waitForExit(kExitTimeout, code));
        ASSERT_NE(before.differencesTo(picture()), std::vector<std::string>{}) << "the run had changed nothing";

        // The next start settles the journal before its first page, and
        // says so; then the user leaves.
        writeScript("", "StartDialog=Yes\r\n", records);
        start();
        HWND box = waitForBox("Setup", kInterruptedUndoneDefault);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(before.differencesTo(picture()), std::vector<std::string>{});
        EXPECT_TRUE(clickButton(box, "OK"));
        press(kStartTitle, "Cancel");
        press(kExitTitle, "E&xit Setup");
        EXPECT_EQ(exitCode(), 0u);
        EXPECT_EQ(before.differencesTo(picture()), std::vector<std::string>{});
    }

    // A run after that installs as usual.
    writeScript("SetupType=1\r\n", "StartDialog=Yes\r\n", records);
    start();
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(readFile(target / "old.txt"), "application");
    EXPECT_EQ(madeSoFar(), count);
    EXPECT_TRUE(keyExists());
    SHDeleteKeyW(HKEY_CURRENT_USER, widen(testKey).c_str());
}

// A misspelt key leaves the installation folder empty: the run refuses it
// before it changes anything, rather than install into the drive's root.
TEST_F(FlowTest, AnInstallationFolderThatIsNoFullPathIsRefusedBeforeAnyChange) {
    const wchar_t* const uninstallKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo Typo";
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, uninstallKey);
    writeRawScript("[GENERAL_INFO]\r\nProductName=Demo Typo\r\n[SETUP_INFO]\r\nSetupType=1\r\nEnableUninstaller=Yes\r\n"
                   "DefaultInstalationPath=" +
                   installFolder() +
                   "\r\n[SYSTEM_REQUIREMENTS]\r\nAnyWindows=Yes\r\n[DIALOGS]\r\nSplashWindow=No\r\nSetupWindow=No\r\n"
                   "[APPLICATION_FOLDERS]\r\n%AppDir%\\setuptest-typo\r\n"
                   "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\setuptest-typo.txt,0,0\r\n");
    start();
    HWND box = waitForBox("Error", "The installation folder \"\" is not a full path.");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(clickButton(box, "OK"));
    EXPECT_EQ(exitCode(), static_cast<DWORD>(-1));
    EXPECT_FALSE(exists("C:\\setuptest-typo"));
    EXPECT_FALSE(exists("C:\\setuptest-typo.txt"));
    EXPECT_FALSE(exists("C:\\setup.log"));
    HKEY entry = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, uninstallKey, 0, KEY_READ, &entry), ERROR_SUCCESS);
    if (entry)
        RegCloseKey(entry);
}

TEST_F(FlowTest, SilentRunShowsOnlyTheProgress) {
    writeScript("SetupType=1\r\n", "StartDialog=Yes\r\nFinishDialog=Yes\r\n",
                "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n" + numberedFolders(100) +
                    "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n");
    start();
    EXPECT_NE(waitFor(kProgressTitle), nullptr);
    HWND background = FindWindowW(L"Pellwick", nullptr);
    EXPECT_TRUE(background == nullptr || !IsWindowVisible(background));
    EXPECT_EQ(FindWindowW(L"#32770", widen(kStartTitle).c_str()), nullptr);
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(readFile(installFolder() + "\\app.txt"), "application");
}

TEST_F(FlowTest, AnUnreadableArchiveEndsTheRunWithItsReport) {
    for (const char* setupType : {"", "SetupType=1\r\n"}) {
        SCOPED_TRACE(setupType);
        writeFile(current / "setup.zip", "no archive at all");
        writeScript(setupType, "StartDialog=Yes\r\nFinishDialog=Yes\r\n");
        start();
        if (*setupType == '\0') {
            press(kStartTitle, "&Next >");
        }
        HWND box = waitForBox("Error", "Can not open file: \"setup.zip\"");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(clickButton(box, "OK"));
        EXPECT_EQ(exitCode(), static_cast<DWORD>(-1));
        EXPECT_EQ(FindWindowW(L"#32770", L"Setup complete"), nullptr);
        EXPECT_FALSE(exists(installFolder()));
    }
}

TEST_F(FlowTest, SystemCheckRefusalEndsBeforeAnyPage) {
    // Wine reports the Windows version a program's settings ask for.
    SetupExeDefault windowsXp("", "Version", "winxp");
    writeScript("", "StartDialog=Yes\r\n", "", "AnyWindows=No\r\nWindows2000=Yes\r\nAbortInstallation=Yes\r\n");
    start();
    HWND box = waitForBox("Setup", "Windows XP is not supported. Setup will now end.");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(clickButton(box, "OK"));
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_FALSE(exists(installFolder()));
}

TEST_F(FlowTest, FileInUseAsksForARestart) {
    PendingMovesGuard pending;
    CreateDirectoryW(widen(installFolder()).c_str(), nullptr);
    writeFile(installFolder() + "\\app.txt", "old");
    // Older than the archive's entry, readable for the comparison, but
    // neither writable nor movable.
    FileHandle locked(CreateFileW(widen(installFolder() + "\\app.txt").c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME old = {0, 0x01B00000}; // in the 1980s
    SetFileTime(locked.get(), nullptr, nullptr, &old);
    writeScript("SetupType=1\r\n", "", "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,3\r\n");
    start();
    HWND question =
        waitForBox("Restart Windows", "Setup has to restart Windows to finish the installation. Restart now?");
    locked.reset();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(clickButton(question, "&No"));
    EXPECT_EQ(exitCode(), 0u);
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
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments);
        writeFile(program / "Setup.ini", "[GENERAL_INFO]\r\nProductName=Demo\r\n[SETUP_INFO]\r\nSetupType=1\r\n"
                                         "DefaultInstallationPath=%SourceDir%\\Installed\r\n"
                                         "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                                         "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n");
        start(test.arguments);
        EXPECT_EQ(exitCode(), 0u);
        EXPECT_EQ(readFile(test.installed + "\\app.txt"), "application");
        removeTree(test.installed);
    }
}

TEST_F(FlowTest, LibrariesBesideTheProgramAreNotLoaded) {
    // A stand-in that leaves a mark when loaded, preferred by Wine's loader
    // over its own, as Windows would prefer a DLL in the program's folder.
    // (version.dll cannot be shown this way under Wine: Wine's own advapi32
    // imports it while the process starts, before the program runs.)
    copyFileOrThrow(fixturePath("modules", "versioned_5_1_2600.dll"), program / "comctl32.dll");
    SetupExeDefault overrides("\\DllOverrides", "comctl32", "native,builtin");
    std::string marker = target / "loaded.mark";
    SetEnvironmentVariableW(L"SETUP_TEST_MODULE_MARKER", widen(marker).c_str());

    // The progress bar of the progress page is a common control.
    writeScript("SetupType=1\r\n");
    start();
    EXPECT_EQ(exitCode(), 0u);
    SetEnvironmentVariableW(L"SETUP_TEST_MODULE_MARKER", nullptr);
    EXPECT_FALSE(exists(marker));
    EXPECT_EQ(readFile(installFolder() + "\\app.txt"), "application");
}

TEST_F(FlowTest, SplashComesFirstThenTheBackground) {
    copyFileOrThrow(fixturePath("pictures", "picture.bmp"), program / "splash.bmp");
    writeScript("", "SplashWindow=Yes\r\nStartDialog=Yes\r\n",
                "[SPLASH_WINDOW]\r\nBitmap_Pathname=%SourceDir%\\splash.bmp\r\n");
    // The splash can only come after the program has started: timed from
    // here, a late first look at it cannot shorten what the test measures.
    DWORD started = GetTickCount();
    start();
    HWND splash = setup->waitForWindow("PellwickSplash", nullptr, kWindowTimeout, Wanted::Shown);
    ASSERT_NE(splash, nullptr);
    RECT client = {};
    GetClientRect(splash, &client);
    EXPECT_EQ(client.right, 48);
    EXPECT_EQ(client.bottom, 32);
    HWND background = FindWindowW(L"Pellwick", nullptr);
    EXPECT_TRUE(background && !IsWindowVisible(background)); // shown only when the splash time is over

    HWND page = waitFor(kStartTitle);
    ASSERT_NE(page, nullptr);
    // The splash stays two seconds; the tolerance is for the clock's steps.
    EXPECT_GE(GetTickCount() - started, 1900u);
    EXPECT_FALSE(IsWindowVisible(splash));
    EXPECT_TRUE(IsWindowVisible(background));
    pressId(kStartTitle, IDCANCEL);
    press(kExitTitle, "E&xit Setup");
    EXPECT_EQ(exitCode(), 0u);
}

TEST_F(FlowTest, ClosingTheBackgroundWhileTheReadmeIsOpenEndsAtOnce) {
    CommandRecord record;
    record.setDelay(8000);
    copyFileOrThrow(CommandRecord::recorderPath(), program / "viewer.exe");
    copyFileOrThrow(CommandRecord::recorderPath(), program / "app.exe");
    writeScript("", "StartDialog=No\r\nFinishDialog=Yes\r\n",
                "[FINISH_DIALOG]\r\nShow_ViewReadme_CheckBox=yes\r\nShow_ViewReadme_Checked=yes\r\n"
                "Readme_Pathname=" +
                    program / "viewer.exe" +
                    "\r\nShow_RunApplication_CheckBox=yes\r\nShow_RunApplication_Checked=yes\r\n"
                    "Application_Pathname=" +
                    program / "app.exe" + "\r\n[APPLICATION_FOLDERS]\r\n%AppDir%\r\n");
    start();
    pressId("Setup complete", IDC_FINISH);
    HWND background = FindWindowW(L"Pellwick", L"Demo Setup");
    ASSERT_NE(background, nullptr);
    // The program has got as far as starting the viewer, and waits for it.
    ASSERT_TRUE(waitUntil([this] { return runsFrom(setup->processId(), "viewer.exe"); }, kWindowTimeout));
    // No page is up: the window's close box ends the run, the viewer still open.
    PostMessageW(background, WM_CLOSE, 0, 0);
    DWORD closed = GetTickCount();
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_LT(GetTickCount() - closed, 4000u);
    EXPECT_TRUE(record.lines().empty()); // neither the viewer nor the application has got further
    // A started application would still be in its pause, before recording.
    EXPECT_FALSE(runsFrom(setup->processId(), "app.exe"));
}
