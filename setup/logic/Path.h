#pragma once

#include <string>

// Folder and name joined with one backslash: none is added when the folder is
// empty or already ends with one, and an empty name gives the folder alone.
std::string joinPath(const std::string& folder, const char* name);

// Cuts a path at its last backslash. Without a backslash the folder is empty
// and the whole text is the file name.
void splitPath(const std::string& path, std::string& folder, std::string& fileName);
