#pragma once

#include <ostream>
#include <string>
#include <vector>

// The verbs of setupkit. Each gets the arguments after its name and writes
// its report to `out` and problems with the call itself to `err`; the result
// is the program's exit code.
int runPlan(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int runCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// Exit code of a call that could not be carried out (bad arguments, a folder
// that cannot be read).
constexpr int kCouldNotRun = 2;
// Exit code of a check that found errors (or warnings, with --werror).
constexpr int kFoundProblems = 1;
