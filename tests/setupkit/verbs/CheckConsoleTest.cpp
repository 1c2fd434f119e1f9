#include "helpers/ProgramDriver.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

// setupkit.exe, the console program authors run on Windows, checking setup
// folders by their Windows paths.
TEST(SetupkitConsole, CheckEndsWithTheExitCodeOfWhatItFound) {
    const std::string programs = testProgramFolder();
    TempFolder broken;
    writeFile(broken / "Setup.ini", "[DIALOGS]\r\nWelcomeDialog=true\r\n");
    writeFile(broken / "English.dat", "[STRINGS]\r\n1=Setup\r\n");
    const struct {
        std::string folder;
        DWORD exitCode;
    } cases[] = {
        {programs + "\\data\\demo", 0},
        {broken.path(), 1},
        {broken / "no such folder", 2},
    };
    for (const auto& c : cases) {
        RunningProgram setupkit(programs + "\\setupkit.exe", "check \"" + c.folder + "\"", programs);
        DWORD exitCode = 12345;
        ASSERT_TRUE(setupkit.waitForExit(kExitTimeout, exitCode)) << c.folder;
        EXPECT_EQ(exitCode, c.exitCode) << c.folder;
    }
}
