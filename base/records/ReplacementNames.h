#pragma once

#include <functional>
#include <string>

// A name to move a locked file to while its replacement takes its place: the
// last "dll" of the path (lower case) becomes 001, 002, ... 998, the first
// name that does not exist. A path without "dll" gets .001 to .998 appended
// to its whole name instead. When every name exists, the one with 998 is used.
std::string sideName(const std::string& target, const std::function<bool(const std::string&)>& exists);

// WinInit.Ini with the line "target=source" put first under its [Rename]
// header; the header is added at the end when there is none.
std::string insertRenameLine(const std::string& content, const std::string& target, const std::string& source);
