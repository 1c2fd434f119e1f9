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
// existed, when given, tells whether the last refusal of createOne was for a
// name that exists: then a folder already there costs one try instead of a
// walk over every level above it, which could create none of them.
bool createFolderLevels(const std::string& path, const std::function<bool(const std::string&)>& createOne,
                        const std::function<bool()>& existed = {});

// Whether every level above a path is there when the path itself is: true
// unless a part of it is made of dots only ("." or ".."), which the system
// resolves before it looks, so that "C:\New\..\Old" exists without C:\New.
bool levelsExistWhenPathDoes(const std::string& path);
