/*
 * Checks ProgramCommand, which splits a comma-separated run entry into program, arguments, show
 * command and no-wait flag, tells by extension whether it starts as a process, and builds a
 * command line with the program quoted.
 */
#include "base/script/ProgramCommand.h"

#include <gtest/gtest.h>

// Field 0 is the program, field 1 the arguments, field 3 the show command and field 5 the no-wait
// flag; fields 2 and 4 are skipped, fields past 5 are ignored, an absent number reads as 0, and "
// 5x" reads as 5.
TEST(ProgramCommand, ReadsFieldsUpToTheFirstMissingOne) {
    const struct {
        const char* text;
        const char* program;
        const char* arguments;
        int show;
        int noWait;
    } cases[] = {
        {"C:\\App\\tool.exe,/quiet,,1,,0", "C:\\App\\tool.exe", "/quiet", 1, 0},
        {"C:\\App\\readme.txt,,,3", "C:\\App\\readme.txt", "", 3, 0},
        {"a.exe,-x", "a.exe", "-x", 0, 0},
        {"a.exe,-x,,", "a.exe", "-x", 0, 0},
        {"a.exe,-x,,7,,1,extra", "a.exe", "-x", 7, 1},
        {"notepad.exe", "notepad.exe", "", 0, 0},
        {"", "", "", 0, 0},
        {"a.exe,b,c, 5x,d,-2", "a.exe", "b", 5, -2},
    };
    for (const auto& c : cases) {
        ProgramCommand command(c.text);
        EXPECT_EQ(command.program, c.program) << c.text;
        EXPECT_EQ(command.arguments, c.arguments) << c.text;
        EXPECT_EQ(command.showCommand, c.show) << c.text;
        EXPECT_EQ(command.noWait, c.noWait) << c.text;
    }
}

TEST(ProgramCommand, OnlyLowerCaseExeOrBatStartsAProcess) {
    EXPECT_TRUE(ProgramCommand("C:\\App\\tool.exe").startsAsProcess());
    EXPECT_TRUE(ProgramCommand("C:\\App\\go.bat,x").startsAsProcess());
    // The extension test is case-sensitive: TOOL.EXE does not start as a process.
    EXPECT_FALSE(ProgramCommand("C:\\App\\TOOL.EXE,/x,,1").startsAsProcess());
}

TEST(ProgramCommand, TheCommandLineQuotesTheProgram) {
    // Unquoted, "C:\Program Files\..." would start C:\Program.exe.
    EXPECT_EQ(ProgramCommand("C:\\Program Files\\App\\tool.exe,/x,,1").commandLine(),
              "\"C:\\Program Files\\App\\tool.exe\" /x");
    // The program is quoted even without a blank, and a program already in quotes, as in the next
    // case, is not quoted twice.
    EXPECT_EQ(ProgramCommand("notepad.exe").commandLine(), "\"notepad.exe\"");
    EXPECT_EQ(ProgramCommand("\"C:\\Program Files\\App\\tool.exe\",-q").commandLine(),
              "\"C:\\Program Files\\App\\tool.exe\" -q");
}
