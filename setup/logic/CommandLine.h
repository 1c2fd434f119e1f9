#pragma once

#include <optional>
#include <string>
#include <vector>

// What the options of the command line ask for: "-i" a dry run, "-d folder"
// another source folder; "-s" is accepted and changes nothing. Options are
// compared without regard to case; anything else is ignored.
struct CommandLineOptions {
    bool imitation = false;
    std::optional<std::string> sourceDir;
};

// The arguments after the program name.
CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments);
