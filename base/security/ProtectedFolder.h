#pragma once

#include <optional>
#include <string>

// The access list of a folder that others may not change, in the system's
// security descriptor language: administrators and the system may do
// everything, users read and run what it holds; folders and files below it
// inherit that. A program that runs as no administrator (when there is
// nothing to protect from its user) gives its user all rights too, so that it
// can still write there.
//
// Written without exceptions: the one file's launcher, which has no C++
// runtime of its own, gives its folder this list too.
std::string protectedFolderDescriptor(const std::optional<std::string>& nonAdministratorUser = std::nullopt);

// The administrators' list for a token that may not name the administrators'
// group as owner: without an owner, the folder is owned by its creator.
std::string protectedFolderDescriptorOwnedByCreator();
