#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include "helpers/PendingMoves.h"
#include "helpers/SetupRun.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs for deployment tools: setup.exe with "-q", which shows nothing at all
// and tells its outcome by its exit code and the log "-l" asks for.
class QuietTest : public SetupRunTest {
protected:
    // The exit code, once the program has ended, and whether it showed a
    // window meanwhile (looked at until its end).
    DWORD quietExitCode(bool& showedWindow) {
        showedWindow = false;
        DWORD code = 12345;
        visible = {setup->processId(), false};
        for (DWORD waited = 0; waited < kExitTimeout; waited += 20) {
            EnumWindows(
                [](HWND window, LPARAM found) -> BOOL {
                    auto* seen = reinterpret_cast<std::pair<DWORD, bool>*>(found);
                    DWORD owner = 0;
                    GetWindowThreadProcessId(window, &owner);
                    if (owner == seen->first && IsWindowVisible(window))
                        seen->second = true;
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&visible));
            if (setup->waitForExit(20, code))
                break;
        }
        showedWindow = visible.second;
        return code;
    }

    std::string logPath() const { return current / "run.txt"; }

    std::pair<DWORD, bool> visible{0, false};
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST_F(QuietTest, InstallsWithoutAWindowWhereTheCommandLineSaysAndLogsEveryLine) {
    // A script with every page and the background: a quiet run shows none.
    writeScript("", "WelcomeDialog=Yes\r\nTargetDirectoryDialog=Yes\r\nStartDialog=Yes\r\nFinishDialog=Yes\r\n",
                "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n"
                "[REGISTRY_ENTRIES]\r\nkey,HKCU,Software\r\n"
                "[SHORTCUTS]\r\ns,%AppSCFolder%\\Demo Quiet,%AppDir%\\app.txt\r\n");
    const std::string folder = target / "Chosen";
    start("-q -t \"" + folder + "\" -g \"Quiet Group\" -l \"" + logPath() + "\"");
    bool showedWindow = true;
    EXPECT_EQ(quietExitCode(showedWindow), 0u);
    EXPECT_FALSE(showedWindow);
    EXPECT_EQ(readFile(folder + "\\app.txt"), "application");
    EXPECT_FALSE(exists(installFolder()));
    const std::string log = readFile(logPath());
    EXPECT_TRUE(contains(log, "done [APPLICATION_FOLDERS]: " + folder + "\r\n")) << log;
    EXPECT_TRUE(contains(log, "done [APPLICATION_FILES]: 1,app.txt," + folder + "\\app.txt,0,0\r\n")) << log;
    EXPECT_TRUE(contains(log, "\\Quiet Group\\Demo Quiet,")) << log;
    // A key that is there already has nothing to do: no failure, as an
    // installation over an earlier one meets it every time.
    EXPECT_TRUE(contains(log, "done [REGISTRY_ENTRIES]: key,HKCU,Software\r\n")) << log;
    EXPECT_TRUE(contains(log, "exit code 0: installed\r\n")) << log;
}

TEST_F(QuietTest, EveryOutcomeHasItsExitCode) {
    // A line that fails: installed, but not as the script says.
    writeScript("", "", "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n[REGISTRY_ENTRIES]\r\nkey,HKXX,Software\\SetupTests\r\n");
    start("-q -l \"" + logPath() + "\"");
    bool showedWindow = true;
    EXPECT_EQ(quietExitCode(showedWindow), 2u);
    EXPECT_FALSE(showedWindow);
    EXPECT_TRUE(contains(readFile(logPath()), "failed (Invalid major key:HKXX) [REGISTRY_ENTRIES]: "
                                              "key,HKXX,Software\\SetupTests\r\n"))
        << readFile(logPath());
    EXPECT_TRUE(exists(installFolder() + "\\error.log"));

    // A failure: nothing installed, the reason in the log, no box.
    writeFile(current / "setup.zip", "no archive at all");
    writeScript();
    start("-q -t \"" + target / "Failed" + "\" -l \"" + logPath() + "\"");
    EXPECT_EQ(quietExitCode(showedWindow), static_cast<DWORD>(-1));
    EXPECT_FALSE(showedWindow);
    EXPECT_FALSE(exists(target / "Failed"));
    EXPECT_TRUE(contains(readFile(logPath()), "Can not open file: \"setup.zip\"\r\nexit code -1: "))
        << readFile(logPath());
}

TEST_F(QuietTest, AFileInUseAsksNothingAndTheCodeSaysARestartIsNeeded) {
    PendingMovesGuard pending;
    CreateDirectoryW(widen(installFolder()).c_str(), nullptr);
    writeFile(installFolder() + "\\app.txt", "old");
    FileHandle locked(CreateFileW(widen(installFolder() + "\\app.txt").c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME old = {0, 0x01B00000}; // in the 1980s
    SetFileTime(locked.get(), nullptr, nullptr, &old);
    writeScript("", "", "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,3\r\n");
    start("-q");
    bool showedWindow = true;
    EXPECT_EQ(quietExitCode(showedWindow), 3010u);
    EXPECT_FALSE(showedWindow);
    EXPECT_NE(pendingMoves().find("app.txt"), std::string::npos);
}

TEST_F(QuietTest, OneInstallationAtATime) {
    // Another setup.exe holds the machine's installation.
    KernelHandle running(CreateMutexW(nullptr, FALSE, L"Global\\Quend Tavrello Setup Running"));
    ASSERT_TRUE(running);
    writeScript();
    start("-q -l \"" + logPath() + "\"");
    bool showedWindow = true;
    EXPECT_EQ(quietExitCode(showedWindow), 1618u);
    EXPECT_FALSE(showedWindow);
    EXPECT_FALSE(exists(installFolder()));
    EXPECT_EQ(readFile(logPath()),
              "another installation is running\r\nexit code 1618: another installation is running: nothing was "
              "changed\r\n");

    // A wizard run says so, and changes nothing either.
    start();
    HWND box = waitForBox("Setup", "Another installation is running. Wait until it has ended, then start this setup "
                                   "again. Nothing was changed.");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(clickButton(box, "OK"));
    EXPECT_EQ(exitCode(), 1618u);
    EXPECT_FALSE(exists(installFolder()));
}

// "-l" logs runs with windows too: their lines as a quiet run's, and the last
// line says how the installation ended, as their exit code stays 0.
TEST_F(QuietTest, RunsWithWindowsLogTheirLinesAndTheirOutcome) {
    // Left on the first page: nothing installed, and the log says so.
    writeScript();
    start("-l \"" + logPath() + "\"");
    press(kStartTitle, "Cancel");
    press(kExitTitle, "E&xit Setup");
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(readFile(logPath()), "exit code 0: setup ended; nothing was installed\r\n");
    EXPECT_FALSE(exists(installFolder()));

    // A silent run shows its progress and logs every line.
    writeScript("SetupType=1\r\n", "StartDialog=Yes\r\n",
                "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n"
                "[REGISTRY_ENTRIES]\r\nkey,HKXX,Software\\SetupTests\r\n");
    start("-l \"" + logPath() + "\"");
    EXPECT_EQ(exitCode(), 0u);
    const std::string log = readFile(logPath());
    EXPECT_TRUE(contains(log, "done [APPLICATION_FILES]: 1,app.txt," + installFolder() + "\\app.txt,0,0\r\n")) << log;
    EXPECT_TRUE(contains(log, "failed (Invalid major key:HKXX) [REGISTRY_ENTRIES]: key,HKXX,Software\\SetupTests\r\n"))
        << log;
    EXPECT_TRUE(contains(log, "exit code 0: setup ended; installed, but lines could not be carried out")) << log;
}
