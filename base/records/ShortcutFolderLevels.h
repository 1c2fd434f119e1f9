#pragma once

#include <string>
#include <vector>

// The folders to create, top first, so that a shortcut folder exists: every
// level before a backslash (after the drive "C:\", or after the first
// character of any other form), then the folder itself.
std::vector<std::string> shortcutFolderLevels(const std::string& folder);
