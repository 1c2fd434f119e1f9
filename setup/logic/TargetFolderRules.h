#pragma once

#include "base/text/Path.h"

#include <cstdint>
#include <optional>
#include <string>

// The installation folder for a folder chosen in the browser: the folder, a
// backslash unless it ends with one, and the default directory name. None
// when that would not fit in a path of 259 characters.
std::optional<std::string> folderTextAfterBrowse(const std::string& chosen, const std::string& directoryName);

// The root whose free space counts for a path: "C:\" for a path with a drive
// letter, the path itself otherwise (a UNC path, say).
std::string spaceRootOf(const std::string& path);

// Whole kilobytes in a number of bytes, in the 32 bits the destination page
// compares and shows; more than fit are the largest 32-bit number.
std::uint32_t kilobytesOf(std::uint64_t bytes);

// "1450 KB".
std::string kilobyteText(std::uint32_t kilobytes);

// The summary of the start page: the two headings, each followed by its
// value on the next line, indented by two spaces, with an empty line between
// them.
std::string startSummary(const std::string& folderHeading, const std::string& folder, const std::string& groupHeading,
                         const std::string& group);
