#pragma once

#include <string>

// WinInit.Ini with the line "target=source" put first under its [Rename]
// header; the header is added at the end when there is none.
std::string insertRenameLine(const std::string& content, const std::string& target, const std::string& source);
