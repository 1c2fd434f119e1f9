/*
 * Decides whether a key tree holds any value and, when none of its sub-keys does, lists them for
 * deletion deepest first: collectBottomUp recurses before it pushes, so "a\b" comes before "a",
 * and the key itself is never in the list.
 */
#include "uninstall/logic/RegistryTree.h"

namespace {

void collectBottomUp(const KeyTree& key, const std::string& prefix, std::vector<std::string>& paths) {
    for (const auto& [name, subKey] : key.subKeys) {
        std::string path = prefix.empty() ? name : prefix + "\\" + name;
        collectBottomUp(subKey, path, paths);
        paths.push_back(path);
    }
}

} // namespace

bool isEmptyTree(const KeyTree& key) {
    if (key.hasValues) {
        return false;
    }
    for (const auto& subKey : key.subKeys) {
        if (!isEmptyTree(subKey.second)) {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<std::string>> emptySubKeysToDelete(const KeyTree& key) {
    for (const auto& subKey : key.subKeys) {
        if (!isEmptyTree(subKey.second)) {
            return std::nullopt;
        }
    }
    std::vector<std::string> paths;
    collectBottomUp(key, "", paths);
    return paths;
}
