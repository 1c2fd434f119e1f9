#pragma once

#include <functional>
#include <string>

// The longest path a folder may have; longer ones are refused before any
// folder is made.
constexpr std::string::size_type kMaxFolderPath = 259;

// Creates a folder and every missing folder above it through createOne, which
// makes one level and reports whether that worked. Levels that exist already
// are passed over; only the last level's result counts, so an existing folder
// gives false. Never creates the server or share level of a UNC path.
bool createFolderLevels(const std::string& path, const std::function<bool(const std::string&)>& createOne);
