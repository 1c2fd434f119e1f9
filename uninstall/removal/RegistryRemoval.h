#pragma once

#include "uninstall/logic/RegistryTree.h"
#include "uninstall/removal/FileRemoval.h"

#include <windows.h>

#include <string>

// What a key holds: its values and its sub-keys, to the bottom.
KeyTree readKeyTree(HKEY key);

// Removes a key an installation made, with the empty sub-keys below it
// that it made without listing them (emptySubKeysToDelete); a key that
// holds a value in a sub-key stays whole (NotEmpty).
RemovalAttempt removeInstalledKey(HKEY root, const std::string& path);

// Removes a key made on the way to another, only when it holds neither a
// value nor a sub-key (NotEmpty otherwise).
RemovalAttempt removeEmptyKey(HKEY root, const std::string& path);
