#pragma once

#include <string>

// The command line that starts a program as a process with its arguments.
// Windows reads an unquoted program up to each blank in turn and starts the
// first file it finds, so "C:\Program Files\App\app.exe" would start
// "C:\Program.exe" if there were one: the program goes in quotes. A program
// written in quotes already stays as written, and a program without a folder
// is still looked for along the usual path. The arguments follow after one
// blank; without arguments the line ends with the program.
std::string quotedCommandLine(const std::string& program, const std::string& arguments);
