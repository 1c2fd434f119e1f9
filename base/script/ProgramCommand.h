#pragma once

#include <string>
#include <vector>

// A program the script wants run: "program,arguments,,show state,,no-wait".
// Fields are read in order up to the first missing one. runProgramCommand
// starts it.
class ProgramCommand {
public:
    explicit ProgramCommand(const std::string& commandText);
    // From fields split (and expanded) already.
    explicit ProgramCommand(const std::vector<std::string>& fields);

    // The command line that starts it as a process: the program in quotes,
    // then the arguments.
    std::string commandLine() const;
    // A program containing ".exe" or ".bat" becomes a process; anything else
    // goes to the shell.
    bool startsAsProcess() const;

    std::string program;
    std::string arguments;
    int showCommand = 0;
    int noWait = 0;
};
