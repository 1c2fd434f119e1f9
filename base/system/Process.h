#pragma once

#include "base/system/UniqueHandle.h"

class ProgramCommand;

#include <cstdint>
#include <optional>
#include <string>

// How a program or document is started. Every program the setup starts goes
// through startProgram.
struct ProgramStart {
    // The command line of a process, or the file the shell opens.
    std::string command;
    // The arguments the shell hands to what it opens; a process finds its
    // arguments in its command line.
    std::string parameters;
    // The current folder of the program; empty leaves it the caller's.
    std::string folder;
    // Through the shell (documents and anything the shell can open), or as a
    // process of its own.
    bool throughShell = false;
    // How its window is shown; none leaves that to the program (processes)
    // or shows it normally (the shell).
    std::optional<int> showCommand;
    // The shell reports nothing itself: a file it cannot open is passed over
    // without a box of its own.
    bool quiet = false;
    // A process gets the caller's inheritable handles (one that reports back
    // through a pipe); every other start passes none on.
    bool inheritHandles = false;
    // The process it is started under, whose token it takes, with the
    // environment of that token's user (the desktop's shell, to run as the
    // user who signed in); null starts it as the caller's own child. A
    // document goes to its file type's open command there. What cannot
    // start under it (no such command, a handle to pass on, a failure) is
    // started as the caller's own, so no start is lost.
    HANDLE parent = nullptr;
};

// What was started: its process handle, which is empty when the shell handed
// the document to a program that was running already.
struct StartedProgram {
    bool started = false;
    KernelHandle process;
};

StartedProgram startProgram(const ProgramStart& start);

// Starts a program and lets it run on its own: nothing waits for it and no
// handle of it is kept. True when it started.
bool startDetachedProcess(const std::string& commandLine, const std::string& folder);

// Starts a program of the script, and waits for it unless told not to; the
// wait ends early when the stop event (when there is one) is set. Failures to
// start are passed over.
void runProgramCommand(const ProgramCommand& command, HANDLE stop = nullptr, const std::string& folder = "");

// A program named without a folder, looked for in the system's folder and
// then the Windows folder only, never in the current folder or along the
// path: its full path, or the empty text when neither holds it. A program
// named with a folder is taken as it is.
std::string programInSystemFolders(const std::string& program, const std::string& systemFolder,
                                   const std::string& windowsFolder);

// Waits until the process has ended or the stop event (when there is one) is
// set; true when the process ended. Nothing to wait for counts as ended.
bool waitForProcess(const KernelHandle& process, HANDLE stop = nullptr);

// The exit code of an ended process; none when it cannot be read.
std::optional<std::uint32_t> exitCodeOf(const KernelHandle& process);
