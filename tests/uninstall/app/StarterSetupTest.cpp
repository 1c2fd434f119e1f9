/*
 * Follows an author's first use of setupkit.exe from start to finish. init writes a starter setup
 * and its staging files, and check must then report the setup clean. pack builds setup.exe, and a
 * quiet install of it must succeed and match the plan setupkit predicts for this machine. A quiet
 * uninstall must then leave the machine as the picture taken before packing. TearDown removes the
 * application folder, the Start menu group and every registry key the product could write, so a
 * failed step does not carry into later tests.
 */
#include "helpers/PlanSettings.h"
#include "helpers/UninstallRun.h"

#include "base/system/SystemDetection.h"
#include "base/system/WideText.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

const std::string kProduct = "Quill Starter";

// An author's first hour: the setup `setupkit init` writes, untouched,
// checked, packed, installed quietly and removed again.
class StarterSetupTest : public UninstallRunTest {
protected:
    void TearDown() override {
        removeTree(appDir());
        removeTree(shellFolderPath(CSIDL_PROGRAMS) + "\\" + kProduct);
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\QuillInitTest");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quend Software\\Tavrello\\UserData\\QuillInitTest");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE,
                     widen("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + kProduct).c_str());
        UninstallRunTest::TearDown();
    }

    std::string appDir() const { return programFilesFolder() + "\\" + kProduct; }

    // Runs setupkit.exe from the folder of the test programs and returns the run even when it did
    // not end, so callers still show its output in their own failure messages.
    ConsoleRun setupkit(const std::vector<std::string>& arguments) const {
        ConsoleRun run = runConsoleProgram(testProgramFolder() + "\\setupkit.exe", arguments);
        EXPECT_TRUE(run.ended);
        return run;
    }
};

} // namespace

TEST_F(StarterSetupTest, InitWritesASetupThatChecksCleanInstallsAsPlannedAndIsRemovedWhole) {
    const std::string root = temporaryFolder() + "\\author";
    // The company argument matches the key names that TearDown deletes under SOFTWARE and under
    // the application-data key.
    ConsoleRun init = setupkit({"init", root, "--product", kProduct, "--company", "QuillInitTest"});
    ASSERT_EQ(init.exitCode, 0u) << init.output << init.errors;
    const std::string setupFolder = root + "\\setup";
    const std::string staging = root + "\\files";
    for (const std::string& file :
         {setupFolder + "\\Setup.ini", setupFolder + "\\English.dat", setupFolder + "\\License.txt",
          setupFolder + "\\Readme.txt", staging + "\\Readme.txt", staging + "\\uninstall.exe"}) {
        EXPECT_TRUE(exists(file)) << file << "\n" << init.output;
    }
    // The uninstaller of the build setupkit belongs to.
    EXPECT_EQ(readFile(staging + "\\uninstall.exe"), readFile(testProgramFolder() + "\\uninstall.exe"));

    ConsoleRun check = setupkit({"check", setupFolder});
    EXPECT_EQ(check.exitCode, 0u) << check.output;
    // The whole output must be exactly this one line, so any extra warning fails the test.
    EXPECT_EQ(check.output, setupFolder + ": no problems found\n");

    const MachinePicture before = wholeMachine();
    const std::string out = root + "\\out";
    ConsoleRun pack = setupkit({"pack", setupFolder, "--files", staging, "--out", out});
    ASSERT_EQ(pack.exitCode, 0u) << pack.output << pack.errors;

    // Quiet, as a deployment tool or the author's own test runs it.
    const std::string log = root + "\\install.log";
    // -q installs quietly and -l names its log; setup.exe runs from the output folder pack wrote
    // it to.
    RunningProgram setup(out + "\\setup.exe", "-q -l \"" + log + "\"", out);
    DWORD exitCode = 12345;
    ASSERT_TRUE(setup.waitForExit(kExitTimeout, exitCode)) << "setup.exe did not end";
    EXPECT_EQ(exitCode, 0u) << readFile(log);
    // The log must report success in its own words too, not only through the exit code.
    EXPECT_NE(readFile(log).find("exit code 0: installed\r\n"), std::string::npos) << readFile(log);
    EXPECT_FALSE(exists(appDir() + "\\error.log")) << readFile(appDir() + "\\error.log");

    // The plan gets the settings detected on this machine, so its --setup-log output must equal
    // the setup.log the real install wrote, character for character.
    std::vector<std::string> arguments = {"plan", out, "--setup-log"};
    for (const std::string& setting : planSettingsOf(detectSystemFacts(), out)) {
        arguments.push_back(setting);
    }
    ConsoleRun preview = setupkit(arguments);
    ASSERT_EQ(preview.exitCode, 0u) << preview.errors;
    EXPECT_EQ(preview.output, readFile(appDir() + "\\setup.log"));

    // A quiet removal with no window; exit code 0 says nothing was left, and the picture
    // comparison then checks the whole machine.
    startUninstaller(appDir(), "-q");
    EXPECT_EQ(uninstallerExitCode(), 0u);
    EXPECT_EQ(before.differencesTo(wholeMachine()), std::vector<std::string>{});
}
