#pragma once

#include "setup/logic/CommandLine.h"

#include <windows.h>

#include <string>

// The texts of what keeps the launcher from starting setup.
// A one file cut short or changed since it was made.
std::string damagedText(const std::string& problem);
// A system call that failed: the message and the system's text of the error.
std::string systemFailureText(const char* message, DWORD error);

// Tells why setup was not started, as setup tells what ended its run: in a
// box (none in a quiet run), and in the log "-l" asks for, with exit code -1.
// Returns that exit code, SetupFailed.
int reportLaunchFailure(const CommandLineOptions& options, const std::string& text);
