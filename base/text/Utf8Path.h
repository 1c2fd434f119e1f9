#pragma once

#include <filesystem>
#include <string>

// A UTF-8 path as the standard library's path and back. On Windows a path
// made from a plain std::string would be read in the system's ANSI code
// page; these keep every letter, and are the identity elsewhere.
inline std::filesystem::path pathOfUtf8(const std::string& text) {
    return std::filesystem::u8path(text);
}

inline std::string utf8OfPath(const std::filesystem::path& path) {
    return path.u8string();
}

inline std::string genericUtf8OfPath(const std::filesystem::path& path) {
    return path.generic_u8string();
}
