#pragma once

#include <windows.h>

#include <string>

// Writes a text value, making the key when it is missing; a null name is the
// key's default value. REG_EXPAND_SZ keeps variables for the reader to expand.
void writeRegistryText(HKEY root, const std::string& path, const char* name, const std::string& text,
                       DWORD type = REG_SZ);
