#pragma once

#include <optional>
#include <string>
#include <vector>

// What the options of the command line ask for: "-i" a dry run, "-d folder"
// another source folder; "-s" is accepted and changes nothing. For
// deployment tools: "-q" a quiet run (no window, no box, no question, never
// a restart: the exit code tells the outcome), "-t folder" the installation
// folder and "-g name" the program folder of a silent or quiet run, "-l file"
// a log of the run. "-p file" names the one file whose parts lie in the
// program's own folder: its launcher extracted them there and started the
// program so (setup/launcher). Options are compared without regard to case;
// the argument after "-d", "-t", "-g", "-l" and "-p" is taken as written;
// anything else is ignored.
struct CommandLineOptions {
    bool imitation = false;
    bool quiet = false;
    std::optional<std::string> sourceDir;
    std::optional<std::string> targetFolder;
    std::optional<std::string> programFolder;
    std::optional<std::string> logFile;
    std::optional<std::string> oneFile;
};

// The arguments after the program name.
CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments);

// How a run ends, as the exit code deployment tools read. Only 0 and 3010
// mean the product is installed as the script says.
enum SetupExitCode : int {
    SetupInstalled = 0,
    SetupFailed = -1,           // nothing was installed (what was done is undone); the log says why
    SetupLinesFailed = 2,       // installed, but lines could not be carried out (error.log lists them)
    SetupRestartNeeded = 3010,  // installed; files in use are replaced at the next restart
    SetupAnotherRunning = 1618, // another installation runs: nothing was changed
};

// The code of an installation that reached its end: lines that failed win
// over a restart, which a deployment tool can do without looking.
SetupExitCode installedExitCode(bool linesFailed, bool restartNeeded);
