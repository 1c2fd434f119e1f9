#pragma once

#include <string>

// What setupkit says about how it is called.

// A verb's usage line, after a call that went wrong: "usage: setupkit check
// DIR [--json] [--werror]\n"; the usage of every verb for an unknown one.
std::string usageLine(const std::string& verb);

// The help for --help: every verb with what it does, and the exit codes.
std::string helpText();
// One verb's help: its usage and every option explained. Empty for a verb
// setupkit does not have.
std::string helpText(const std::string& verb);

// Whether an argument asks for help rather than for work: --help, -h, -?
// or /?.
bool asksForHelp(const std::string& argument);
