#pragma once

#include <string>

// Windows 9x carries out the lines of the [Rename] section of WinInit.Ini at
// the next restart, before anything can hold the files: "target=source"
// moves the source over the target, "NUL=file" deletes the file.

// Lists "target=source" first in the section of the file at the path, which
// is made when missing. False when the file could not be opened or written.
bool listWinInitRename(const std::string& winInitPath, const std::string& target, const std::string& source);
