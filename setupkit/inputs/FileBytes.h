#pragma once

#include <optional>
#include <string>

// Files read and written whole on the machine setupkit runs on: the setup
// folder's files, the staged files, and what pack writes.

// The bytes of the file; none when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::string& path);

// Writes the bytes as the whole new content of the file, making the folders
// above it first; false when it could not be written whole.
bool writeFileBytes(const std::string& path, const std::string& bytes);
