#pragma once

#include <string>
#include <vector>

// The arguments the program was started with, after its own name, as UTF-8:
// read from the wide command line, so that a path in any letters comes
// through as typed.
std::vector<std::string> programArguments();
