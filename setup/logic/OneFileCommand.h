#pragma once

#include <string>
#include <string_view>

// How the launcher of a one file starts setup.exe from the folder of the
// parts it extracted. Wide text, as the system gives and takes command
// lines: the arguments pass through unchanged, whatever they hold.

// The arguments of a command line as they were written after the program's
// name. The name is read as the system's parser reads it: in quotes up to the
// next quote, else up to the first blank or tab; the blanks and tabs after it
// are left out.
std::wstring_view argumentsAfterProgramName(std::wstring_view commandLine);

// setup.exe's command line: its path quoted, "-p" and the path of the one
// file quoted, then the one file's own arguments as they were written. Paths
// of files hold no quote and do not end in a backslash, so quotes alone
// keep each of them one argument.
std::wstring setupCommandLine(std::wstring_view setupProgram, std::wstring_view oneFile, std::wstring_view arguments);
