#pragma once

#include <optional>
#include <string>

// The command line that opens a file with the command its file type names
// for opening (the registry's "shell\open\command"), filled in as the shell
// fills it: "%1" and "%L" are the file as it is (an association that wants
// quotes around it writes them), "%*" the parameters, "%2" to "%9" the
// parameters' words one by one, "%%" a percent sign. A command that names
// no file gets it at its end, quoted when it holds a blank. None for a
// command with a placeholder only the shell can fill (an item list "%I", a
// show state "%S" and the like): such a file is left to the shell.
std::optional<std::string> associationCommandLine(const std::string& command, const std::string& file,
                                                  const std::string& parameters);
