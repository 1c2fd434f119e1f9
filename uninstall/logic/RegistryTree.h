#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A registry key as the uninstaller finds it: whether it holds values, and
// its sub-keys by name.
struct KeyTree {
    bool hasValues = false;
    std::vector<std::pair<std::string, KeyTree>> subKeys;
};

// Whether a key holds nothing: no value in it or in any key below it.
bool isEmptyTree(const KeyTree& key);

// The sub-keys to delete before a listed key goes, as paths relative to it,
// each after the keys below it: every sub-key, when each is an empty tree.
// An installation makes keys it does not list (a file type's "shell" and
// "shell\open" above the "shell\open\command" it lists); once what it listed
// is gone they hold nothing. None when a sub-key holds a value somewhere:
// then the key is not the installation's alone, and it stays with all its
// sub-keys. The key's own values do not count: they are its own.
std::optional<std::vector<std::string>> emptySubKeysToDelete(const KeyTree& key);
