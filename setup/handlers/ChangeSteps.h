#pragma once

#include "setup/handlers/ChangeJournal.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The changes that several handlers make, each announced to the journal
// before it is made.

// Creates the folder and every missing level above it, announcing each level
// before it is made and calling created for it afterwards. False when the
// folder could not be made, with the system's error; ERROR_ALREADY_EXISTS
// when it was there.
bool makeFolderLevels(ChangeJournal& journal, const std::string& folder,
                      const std::function<void(const std::string&)>& created = {});

// Sets an existing file aside under a new name in its own folder, announced
// (durably, as the file leaves its place) as `change` (FileReplaced or
// ShortcutReplaced) with that name: the file's place is then free for its
// replacement, and the file goes back there when the installation is undone.
// None, with the system's error, when the file could not be moved.
std::optional<std::string> setFileAside(ChangeJournal& journal, Change change, const std::string& path);

// Puts a file set aside back in its place, after its replacement could not
// take it.
void putFileBack(const std::string& backup, const std::string& path);

// The last-write time of a file (100 ns since 1601); none when it cannot be
// read.
std::optional<std::uint64_t> lastWriteTicks(const std::string& path);
