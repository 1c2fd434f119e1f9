#pragma once

#include <string>

// True for an existing file or folder. A null path is tested as the empty text.
bool fileExists(const char* path);
inline bool fileExists(const std::string& path) {
    return fileExists(path.c_str());
}

// Creates the folder and the missing folders above it. True only when the last
// level was created; for an existing folder GetLastError then tells
// ERROR_ALREADY_EXISTS. A path longer than 259 characters creates nothing and
// fails with ERROR_FILENAME_EXCED_RANGE.
bool createFolderPath(const std::string& path);

// Removes a file, a read-only one too. True when it is gone afterwards,
// also when it was never there.
bool removeFile(const std::string& path);

// A path as Windows resolves it: full, with "." and ".." resolved and the
// trailing dots and blanks Windows drops dropped, and the part of it that
// exists in long names ("C:\\PROGRA~1" is "C:\\Program Files"). The path as
// given when the system cannot resolve it.
std::string canonicalPath(const std::string& path);
