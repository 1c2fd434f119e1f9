/*
 * Starts the built setup.exe as a separate process and checks how startup ends. The program is
 * copied into one temporary folder and started with another as its current folder. Each test puts
 * the script, the language file or the archive into one of the two folders. It then either reads
 * and dismisses the error box through runUntilErrorBox or waits for a silent run to exit. Together
 * they show that Setup.ini and English.dat are taken from the program's folder and setup.zip from
 * the current one. Two more tests read the manifest embedded in setup.exe.
 */
#include "helpers/ManifestResource.h"
#include "helpers/ProgramDriver.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// setup.exe copied into a folder of its own, started from another folder.
class StartupTest : public ::testing::Test {
protected:
    // Each test gets a fresh copy in a folder of its own, so script files from one test never
    // reach another.
    void SetUp() override { copyFileOrThrow(testProgramFolder() + "\\setup.exe", program / "setup.exe"); }

    void addScriptFiles() {
        copyFileOrThrow(fixturePath("script", "Setup.ini"), program / "Setup.ini");
        copyFileOrThrow(fixturePath("script", "English.dat"), program / "English.dat");
    }

    // This holds what runUntilErrorBox could read from the box: its caption, the texts of its
    // static controls and the process's exit code.
    struct ErrorBox {
        std::string caption;
        std::vector<std::string> texts;
        DWORD exitCode;
    };

    // Runs setup.exe until its error box appears, reads the box, closes it
    // with OK and returns what the program ended with.
    ErrorBox runUntilErrorBox() {
        RunningProgram setup(program / "setup.exe", "", current.path());
        // "#32770" is the standard dialog class that message boxes use. The wait gives up after
        // kWindowTimeout and returns null.
        HWND box = setup.waitForWindow("#32770", nullptr, kWindowTimeout);
        EXPECT_NE(box, nullptr) << "no message box appeared";
        // 12345 marks an exit code that was never read. It stays when no box appears or the
        // process does not end, so exit code checks fail instead of matching by chance.
        ErrorBox result = {"", {}, 12345};
        if (!box) {
            return result;
        }
        result.caption = windowText(box);
        result.texts = staticTexts(box);
        // Only after OK is clicked does the program go on to exit, so the wait for its end comes
        // after the click.
        EXPECT_TRUE(clickButton(box, "OK"));
        EXPECT_TRUE(setup.waitForExit(kExitTimeout, result.exitCode)) << "setup.exe did not end";
        return result;
    }

    // program holds setup.exe and its script files, while current is the folder setup.exe is
    // started in.
    TempFolder program;
    TempFolder current;
};

} // namespace

TEST_F(StartupTest, MissingArchiveEndsWithFileNotFound) {
    addScriptFiles();
    ErrorBox box = runUntilErrorBox();
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.texts, (std::vector<std::string>{"File not found: \"setup.zip\""}));
    // static_cast<DWORD>(-1) is 0xFFFFFFFF, which is how an exit code of -1 reads back.
    EXPECT_EQ(box.exitCode, static_cast<DWORD>(-1));
}

TEST_F(StartupTest, MissingScriptEndsWithCanNotOpenFile) {
    // The two bytes only make the archive exist, and the missing script ends the run before the
    // archive could matter.
    writeFile(current / "setup.zip", "PK");
    ErrorBox box = runUntilErrorBox();
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.texts, (std::vector<std::string>{"Can not open file: \"Setup.ini\""}));
    EXPECT_EQ(box.exitCode, static_cast<DWORD>(-1));
}

TEST_F(StartupTest, ScriptIsReadBesideTheProgramWhateverTheCurrentFolder) {
    // A silent run: the progress page only, then the end.
    TempFolder target;
    // The default path points into target, so the installed log can be found there afterwards.
    writeFile(program / "Setup.ini", "[GENERAL_INFO]\r\nProductName=Demo\r\n[SETUP_INFO]\r\nEnableUninstaller=No\r\n"
                                     "SetupType=1\r\nDefaultInstallationPath=" +
                                         target / "Demo" + "\r\n[APPLICATION_FOLDERS]\r\n%AppDir%\r\n");
    writeFile(program / "English.dat", "[UNINSTALL_DIALOG]\r\nTitle=Remove Demo\r\n");
    writeZip(current / "setup.zip", {{"readme.txt", "read me"}});
    RunningProgram setup(program / "setup.exe", "", current.path());
    DWORD exitCode = 12345;
    ASSERT_TRUE(setup.waitForExit(kExitTimeout, exitCode));
    EXPECT_EQ(exitCode, 0u);
    // The title comes only from English.dat beside the program, so finding it in setup.log shows
    // the language file was read from there.
    EXPECT_NE(readFile(target / "Demo\\setup.log").find("Remove Demo"), std::string::npos);
}

TEST(SetupManifest, AsksForAdministratorRightsOnTheSystemsItRunsOn) {
    const std::string manifest = manifestResource(testProgramFolder() + "\\setup.exe");
    ASSERT_FALSE(manifest.empty()) << "setup.exe carries no manifest";
    // The program must ask for elevation and must not request UI access.
    EXPECT_EQ(attributeOf(manifest, "requestedExecutionLevel", "level"), "requireAdministrator");
    EXPECT_EQ(attributeOf(manifest, "requestedExecutionLevel", "uiAccess"), "false");

    EXPECT_EQ(supportedSystems(manifest), (std::set<std::string>{
                                              "{e2011457-1546-43c5-a5fe-008deee3d3f0}", // Vista
                                              "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", // 7
                                              "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", // 8
                                              "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", // 8.1
                                              "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", // 10 and 11
                                          }));
    // The dialogs keep the classic controls they are drawn for.
    EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos);
}

TEST(SetupManifest, DeclaresItselfSharpAtTheResolutionOfEachScreen) {
    const std::string manifest = manifestResource(testProgramFolder() + "\\setup.exe");
    ASSERT_FALSE(manifest.empty()) << "setup.exe carries no manifest";
    // Per-monitor awareness where Windows knows it, the system's resolution
    // on older systems, which read only the first element.
    EXPECT_EQ(elementText(manifest, "dpiAware"), "true/pm");
    // Each element is checked together with its namespace, since the settings are recognised only
    // under the namespace they were defined in.
    EXPECT_EQ(attributeOf(manifest, "dpiAware", "xmlns"), "http://schemas.microsoft.com/SMI/2005/WindowsSettings");
    EXPECT_EQ(elementText(manifest, "dpiAwareness"), "PerMonitorV2, PerMonitor");
    EXPECT_EQ(attributeOf(manifest, "dpiAwareness", "xmlns"), "http://schemas.microsoft.com/SMI/2016/WindowsSettings");
}
