#pragma once

#include <string>

// A program the script wants run: "program,arguments,,show state,,no-wait".
// Fields are read in order up to the first missing one.
class ProgramCommand {
public:
    explicit ProgramCommand(const std::string& commandText);
    virtual ~ProgramCommand() = default;

    // Starts the program, and waits for it unless told not to. A program
    // containing ".exe" or ".bat" becomes a process; anything else goes to
    // the shell. Failures to start are passed over.
    void run() const;

    // The program, one blank, the arguments.
    std::string commandLine() const { return program + " " + arguments; }
    bool startsAsProcess() const;

    std::string program;
    std::string arguments;
    int showCommand = 0;
    int noWait = 0;
};
