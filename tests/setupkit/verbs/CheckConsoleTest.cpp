#include "helpers/ProgramDriver.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include "base/system/WideText.h"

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

// A setup folder named in letters the system's code page lacks is read as
// named: the arguments come from the wide command line, the files through
// UTF-8 paths.
TEST(SetupkitConsole, ChecksAFolderInAnyLetters) {
    const std::string programs = testProgramFolder();
    TempFolder temp;
    const std::string folder = temp / "\xC5\x81\xC3\xB3"
                                      "d\xC5\xBA \xE5\xB7\xA5\xE5\x85\xB7";
    ASSERT_TRUE(CreateDirectoryW(widen(folder).c_str(), nullptr));
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(widen(programs + "\\data\\demo\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            const std::string name = narrow(found.cFileName);
            copyFileOrThrow(programs + "\\data\\demo\\" + name, folder + "\\" + name);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);

    RunningProgram setupkit(programs + "\\setupkit.exe", "check \"" + folder + "\"", programs);
    DWORD exitCode = 12345;
    ASSERT_TRUE(setupkit.waitForExit(kExitTimeout, exitCode));
    EXPECT_EQ(exitCode, 0u);
}
