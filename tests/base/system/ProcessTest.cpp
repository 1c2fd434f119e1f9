#include "base/system/Process.h"
#include "base/script/ProgramCommand.h"
#include "base/system/SystemDetection.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"

#include "helpers/BlankPathPrograms.h"
#include "helpers/CommandRecord.h"
#include "helpers/DocumentType.h"
#include "helpers/ShellStandIn.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>

using Lines = std::vector<std::string>;

namespace {

BOOL CALLBACK countOwnDialog(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, sizeof className / sizeof className[0]);
    if (process == GetCurrentProcessId() && lstrcmpW(className, L"#32770") == 0)
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int dialogsOfThisProcess() {
    int count = 0;
    EnumWindows(countOwnDialog, reinterpret_cast<LPARAM>(&count));
    return count;
}

} // namespace

TEST(ProgramCommand, StartsTheProgramShownAsAskedAndWaits) {
    CommandRecord record;
    record.setDelay(300);
    std::string program = CommandRecord::recorderPath();
    runProgramCommand(ProgramCommand(program + ",/quiet,,3"));
    // Waited for: the line is there as soon as run returns.
    EXPECT_EQ(record.lines(), (Lines{"\"" + program + "\" /quiet|3"}));

    runProgramCommand(ProgramCommand(program));
    EXPECT_EQ(record.lines().back(), "\"" + program + "\"|0");
}

TEST(ProgramCommand, NoWaitReturnsAtOnce) {
    CommandRecord record;
    record.setDelay(1500);
    runProgramCommand(ProgramCommand(CommandRecord::recorderPath() + ",x,,1,,1"));
    EXPECT_TRUE(record.lines().empty());
    waitUntil([&] { return !record.lines().empty(); }, 10000);
    EXPECT_EQ(record.lines().size(), 1u);
}

TEST(ProgramCommand, UpperCaseExeGoesToTheShell) {
    CommandRecord record;
    // The shell finds the program by its file name and hands the arguments,
    // given apart from it, on to the program.
    std::string program = CommandRecord::recorderPath();
    std::string upper = program.substr(0, program.size() - 4) + ".EXE";
    runProgramCommand(ProgramCommand(upper + ",/quiet two,,1"));
    Lines lines = record.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("recorder"), std::string::npos);
    std::string ending = " /quiet two|1";
    ASSERT_GE(lines[0].size(), ending.size());
    EXPECT_EQ(lines[0].substr(lines[0].size() - ending.size()), ending) << lines[0];
}

TEST(ProgramCommand, AProgramInAFolderWithABlankIsStartedItself) {
    BlankPathPrograms programs;
    CommandRecord record;
    record.recordProgramPath();
    // Unquoted, this path would start C:\Program.exe, which records its own
    // path after the command line.
    std::string program = BlankPathPrograms::program();
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {program + ",/quiet,,1", "\"" + program + "\" /quiet|1|" + program},
        {program, "\"" + program + "\"|0|" + program},
        {"\"" + program + "\",-x,,1", "\"" + program + "\" -x|1|" + program}, // written in quotes: as written
    };
    for (const auto& c : cases) {
        runProgramCommand(ProgramCommand(c.text));
        // Waited for: the line is there as soon as run returns.
        Lines lines = record.lines();
        ASSERT_FALSE(lines.empty()) << c.text;
        EXPECT_EQ(lines.back(), c.line) << c.text;
    }
    EXPECT_EQ(record.lines().size(), std::size(cases));
}

TEST(ProgramCommand, AProgramThatCannotStartIsPassedOverWithoutABox) {
    DWORD started = GetTickCount();
    runProgramCommand(ProgramCommand("C:\\does\\not\\exist.exe,x"));
    runProgramCommand(ProgramCommand("C:\\does\\not\\exist.txt"));
    // Nothing was waited for, and the shell showed no box of its own, which
    // would have waited for an answer.
    EXPECT_LT(GetTickCount() - started, 5000u);
    EXPECT_EQ(dialogsOfThisProcess(), 0);
}

TEST(StartProgram, AProcessInItsFolderWithItsHandle) {
    CommandRecord record;
    TempFolder folder;
    record.recordCurrentFolder();
    ProgramStart start;
    start.command = "\"" + CommandRecord::recorderPath() + "\" -x";
    start.folder = folder.path();
    start.showCommand = SW_HIDE;
    StartedProgram started = startProgram(start);
    const DWORD error = GetLastError();
    ASSERT_TRUE(started.started) << "error " << error;
    ASSERT_TRUE(started.process);
    waitForProcess(started.process);
    EXPECT_EQ(record.lines(), (Lines{start.command + "|0|" + folder.path()}));

    // No folder and no show command: the caller's folder, and the program's own way of showing.
    EXPECT_TRUE(startDetachedProcess("\"" + CommandRecord::recorderPath() + "\"", ""));
    EXPECT_FALSE(startProgram({"C:\\does\\not\\exist.exe", "", "", false, std::nullopt, false}).started);
}

// Started under another process, a program takes that process's token and
// its user's own environment; a document goes to its type's open command.
// What cannot start there starts as the caller's child.
TEST(StartProgram, UnderAParentAsItsUser) {
    ShellStandIn shell(ShellStandIn::Token::Limited);
    ASSERT_TRUE(shell.standing());
    KernelHandle parent(
        OpenProcess(PROCESS_CREATE_PROCESS | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shell.processId()));
    ASSERT_TRUE(parent);
    // Enough to read its token, not to start a process under it.
    KernelHandle queryOnly(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shell.processId()));
    ASSERT_TRUE(queryOnly);
    CommandRecord record;
    record.recordParent();
    record.shareWithUsersEnvironment();
    const std::string recorder = CommandRecord::recorderPath();
    DocumentType type(".setuptestnote", "\"" + recorder + "\" /open \"%1\"");
    TempFolder folder;
    const std::string note = folder / "note.setuptestnote";
    writeFile(note, "note");

    const std::string underShell = "|" + std::to_string(shell.processId()) + "|0|user";
    const std::string asCaller = "|" + std::to_string(GetCurrentProcessId()) + "|1|caller";
    const struct {
        const char* name;
        std::string command;
        bool throughShell;
        HANDLE parent;
        bool inheritHandles;
        std::string line;
    } cases[] = {
        {"a process", "\"" + recorder + "\" -x", false, parent.get(), false, "\"" + recorder + "\" -x|-1" + underShell},
        // Shown as the shell shows what it opens.
        {"a document", note, true, parent.get(), false, "\"" + recorder + "\" /open \"" + note + "\"|1" + underShell},
        {"a handle that allows no start", "\"" + recorder + "\" -y", false, queryOnly.get(), false,
         "\"" + recorder + "\" -y|-1" + asCaller},
        {"a document under that handle", note, true, queryOnly.get(), false,
         "\"" + recorder + "\" /open \"" + note + "\"|1" + asCaller},
        // The handles a child of the shell inherited would be the shell's.
        {"a process given the caller's handles", "\"" + recorder + "\" -z", false, parent.get(), true,
         "\"" + recorder + "\" -z|-1" + asCaller},
    };
    for (const auto& c : cases) {
        ProgramStart start;
        start.command = c.command;
        start.throughShell = c.throughShell;
        start.parent = c.parent;
        start.inheritHandles = c.inheritHandles;
        StartedProgram started = startProgram(start);
        ASSERT_TRUE(started.started) << c.name;
        // The handle is the program's own: it can be waited for.
        ASSERT_TRUE(started.process) << c.name;
        EXPECT_TRUE(waitForProcess(started.process)) << c.name;
        Lines lines = record.lines();
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(lines.back(), c.line) << c.name;
    }
    EXPECT_EQ(record.lines().size(), std::size(cases));
}

// A program named without a folder comes from the system's folders only: one
// in the current folder is not found, whatever its name.
TEST(Process, ABareProgramIsLookedForInTheSystemFoldersOnly) {
    const SystemFacts facts = detectSystemFacts();
    const std::string system = facts.folders.system;
    const std::string windows = facts.folders.windows;
    const std::string found = programInSystemFolders("notepad", system, windows);
    EXPECT_TRUE(samePath(found, system + "\\notepad.exe") || samePath(found, windows + "\\notepad.exe")) << found;

    TempFolder current;
    writeFile(current / "setuptest-planted.exe", "MZ planted");
    CurrentFolder inside(current.path());
    EXPECT_EQ(programInSystemFolders("setuptest-planted.exe", system, windows), "");
    EXPECT_EQ(programInSystemFolders(current / "setuptest-planted.exe", system, windows),
              current / "setuptest-planted.exe");
}
