#pragma once

#include <string>

// The path of the running program's file.
std::string modulePath();

// The folder of the running program, without a trailing backslash.
std::string moduleFolder();
