/*
 * Removes registry keys left by installations without deleting anything that holds a value.
 * removeInstalledKey reads the key's whole tree through readTree and closes the key. It then asks
 * emptySubKeysToDelete which sub-keys may go and deletes those, with the key itself last.
 * removeEmptyKey deletes only a key with neither values nor sub-keys. A key that is already gone
 * counts as removed, and any other failure is reported as Refused with the system's error code.
 */
#include "uninstall/removal/RegistryRemoval.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

namespace {

// Deeper than any key a setup makes; a deeper tree is read only this far
// and, as it cannot be known to be empty, counts as holding a value.
constexpr int kDeepestKey = 64;

KeyTree readTree(HKEY key, int depth) {
    KeyTree tree;
    DWORD subKeys = 0;
    DWORD values = 0;
    // A key whose counts cannot be queried, or one at depth 64, is marked as holding values and
    // its sub-keys are not read, so nothing below it is deleted.
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                         nullptr) != ERROR_SUCCESS ||
        depth >= kDeepestKey) {
        tree.hasValues = true;
        return tree;
    }
    tree.hasValues = values > 0;
    for (DWORD index = 0;; ++index) {
        // Key names are at most 255 characters, so 256 wide characters hold any name with its
        // terminator. The length is reset on each pass because RegEnumKeyExW overwrites it.
        wchar_t name[256] = {};
        DWORD length = sizeof name / sizeof name[0];
        LONG status = RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) {
            break;
        }
        KeyTree subTree;
        RegistryKey subKey;
        if (status != ERROR_SUCCESS || RegOpenKeyExW(key, name, 0, KEY_READ, subKey.receive()) != ERROR_SUCCESS) {
            // What cannot be read cannot be known to be empty.
            subTree.hasValues = true;
        } else {
            subTree = readTree(subKey.get(), depth + 1);
        }
        tree.subKeys.emplace_back(narrow(name), std::move(subTree));
    }
    return tree;
}

// A key that could not be opened: missing, or refused for the reason given.
RemovalAttempt notOpened(LONG status) {
    RemovalAttempt attempt;
    attempt.result = status == ERROR_FILE_NOT_FOUND ? RemovalAttempt::Missing : RemovalAttempt::Refused;
    attempt.error = static_cast<std::uint32_t>(status);
    return attempt;
}

} // namespace

KeyTree readKeyTree(HKEY key) {
    return readTree(key, 0);
}

RemovalAttempt removeInstalledKey(HKEY root, const std::string& path) {
    RemovalAttempt attempt;
    KeyTree tree;
    {
        RegistryKey key;
        LONG status = RegOpenKeyExW(root, widen(path).c_str(), 0, KEY_READ, key.receive());
        if (status == ERROR_FILE_NOT_FOUND) {
            attempt.result = RemovalAttempt::Missing;
            return attempt;
        }
        if (status != ERROR_SUCCESS) {
            attempt.result = RemovalAttempt::Refused;
            attempt.error = static_cast<std::uint32_t>(status);
            return attempt;
        }
        tree = readKeyTree(key.get());
    }
    std::optional<std::vector<std::string>> subKeys = emptySubKeysToDelete(tree);
    if (!subKeys) {
        attempt.result = RemovalAttempt::NotEmpty;
        return attempt;
    }
    // The empty string stands for the key itself. It is appended last so that the key is deleted
    // after its sub-keys, because RegDeleteKeyW cannot delete a key that still has sub-keys.
    subKeys->push_back("");
    for (const std::string& subKey : *subKeys) {
        std::string full = subKey.empty() ? path : path + "\\" + subKey;
        LONG status = RegDeleteKeyW(root, widen(full).c_str());
        // A sub-key that is already gone counts as deleted. The first other failure stops the
        // loop, and whatever was deleted before it stays deleted.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
            attempt.result = RemovalAttempt::Refused;
            attempt.error = static_cast<std::uint32_t>(status);
            return attempt;
        }
    }
    return attempt;
}

RemovalAttempt removeEmptyKey(HKEY root, const std::string& path) {
    RemovalAttempt attempt;
    {
        RegistryKey key;
        LONG status = RegOpenKeyExW(root, widen(path).c_str(), 0, KEY_READ, key.receive());
        if (status != ERROR_SUCCESS) {
            return notOpened(status);
        }
        DWORD subKeys = 0;
        DWORD values = 0;
        if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                             nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
            subKeys > 0 || values > 0) {
            attempt.result = RemovalAttempt::NotEmpty;
            return attempt;
        }
    }
    // A key removed by someone else between the check and the delete still counts as removed.
    LONG status = RegDeleteKeyW(root, widen(path).c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        attempt.result = RemovalAttempt::Refused;
        attempt.error = static_cast<std::uint32_t>(status);
    }
    return attempt;
}
