#pragma once

#include <string>

// Writes the bytes as the whole new content of a file. Throws FileException
// (the path, "The disk is full") when the file cannot be created or written.
void writeTextFile(const std::string& path, const std::string& text);
