#pragma once

#include <string>

// The program's texts are kept in code page 1254 and shown through the
// Unicode calls, so that they read right whatever the system's code page.
std::wstring fromTurkish(const char* text);
