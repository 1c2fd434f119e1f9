/*
 * Tests ProgramCommand, which reads a comma-separated text into program, arguments, show state and
 * a no-wait flag, and starts it with run. The tests that run something use CommandRecord, so the
 * recorder's lines show the command line and show state it received. The delay set on the recorder
 * shows whether run waited for it.
 */
#include "engine/ProgramCommand.h"

#include "helpers/CommandRecord.h"
#include "helpers/TestFiles.h"
#include "helpers/WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

using Lines = std::vector<std::string>;

// The fields are program (1st), arguments (2nd), show (4th) and noWait (6th). A missing field
// stops the reading and leaves 0. A 7th field is ignored, " 5x" reads as 5 and "-2" as -2.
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

// Only a lowercase ".exe" or ".bat" starts a process. The command line is the program, one blank,
// then the arguments, so an empty argument field still leaves the trailing blank.
TEST(ProgramCommand, OnlyLowerCaseExeOrBatStartsAProcess) {
    EXPECT_TRUE(ProgramCommand("C:\\App\\tool.exe").startsAsProcess());
    EXPECT_TRUE(ProgramCommand("C:\\App\\go.bat,x").startsAsProcess());
    EXPECT_FALSE(ProgramCommand("C:\\App\\TOOL.EXE,/x,,1").startsAsProcess());
    EXPECT_EQ(ProgramCommand("C:\\App\\TOOL.EXE,/x,,1").commandLine(), "C:\\App\\TOOL.EXE /x");
    EXPECT_EQ(ProgramCommand("notepad.exe").commandLine(), "notepad.exe ");
}

// The recorder sleeps 300 ms, so the line can only be there already if run waited. Show field 3
// reaches the recorder, and with no show field it receives 0.
TEST(ProgramCommand, StartsTheProgramShownAsAskedAndWaits) {
    CommandRecord record;
    record.setDelay(300);
    std::string program = CommandRecord::recorderPath();
    ProgramCommand(program + ",/quiet,,3").run();
    // Waited for: the line is there as soon as run returns.
    EXPECT_EQ(record.lines(), (Lines{program + " /quiet|3"}));

    ProgramCommand(program).run();
    EXPECT_EQ(record.lines().back(), program + " |0");
}

// With the sixth field set to 1, run returns while the recorder is still in its 1500 ms sleep, so
// there is no line yet. The test then allows up to 10 s for exactly one line.
TEST(ProgramCommand, NoWaitReturnsAtOnce) {
    CommandRecord record;
    record.setDelay(1500);
    ProgramCommand(CommandRecord::recorderPath() + ",x,,1,,1").run();
    EXPECT_TRUE(record.lines().empty());
    waitUntil([&] { return !record.lines().empty(); }, 10000);
    EXPECT_EQ(record.lines().size(), 1u);
}

TEST(ProgramCommand, UpperCaseExeGoesToTheShell) {
    CommandRecord record;
    // The shell finds the program by its file name; the arguments travel in
    // the same text and are not passed on as arguments.
    std::string program = CommandRecord::recorderPath();
    // The last four characters (".exe") become ".EXE", which sends the start through the shell
    // path instead of a process.
    std::string upper = program.substr(0, program.size() - 4) + ".EXE";
    ProgramCommand(upper + ",,,1").run();
    Lines lines = record.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("recorder"), std::string::npos);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 2), "|1");
}

// Neither a missing program nor a missing document makes run throw; returning is the whole check.
TEST(ProgramCommand, AProgramThatCannotStartIsPassedOver) {
    ProgramCommand("C:\\does\\not\\exist.exe,x").run();
    ProgramCommand("C:\\does\\not\\exist.txt").run();
    SUCCEED();
}
