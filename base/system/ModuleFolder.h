#pragma once

#include <string>

// The path of the running program's file; empty when the system cannot
// say. Wide, as the system gives it, for a program without the text codecs.
std::wstring modulePathWide();
std::string modulePath();

// The folder of the running program, without a trailing backslash.
std::string moduleFolder();
