/*
 * Makes registry changes announced to the journal first. createKeyLevels finds the missing levels
 * of a path and announces each as KeyCreated, highest first. It then creates the key in one call.
 * setJournaledValue reads a value's old type and bytes and announces them, durably when the value
 * existed, before writing the new data.
 */
#include "setup/handlers/RegistryChanges.h"

#include "base/system/RegistryRoots.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

namespace {

bool keyExists(HKEY root, const std::string& path) {
    RegistryKey key;
    return RegOpenKeyExW(root, widen(path).c_str(), 0, KEY_READ, key.receive()) == ERROR_SUCCESS;
}

} // namespace

KeyCreation createKeyLevels(ChangeJournal& journal, RegistryRoot root, const std::string& path) {
    const HKEY rootHandle = rootKey(root);
    // An existing key is neither announced nor opened.
    if (keyExists(rootHandle, path)) {
        return KeyCreation::Existed;
    }
    // The levels from the first missing one down to the key itself.
    std::vector<std::string> missing;
    std::string::size_type end = 0;
    do {
        // For "A\B\C" the levels are "A", "A\B", then the whole path once find returns npos.
        end = path.find('\\', end + 1);
        const std::string level = path.substr(0, end);
        // Doubled separators give a level ending in '\', as "A\" in "A\\B", which is skipped.
        if (level.empty() || level.back() == '\\') {
            continue;
        }
        // Once one level is missing, every level below it is taken as missing without checking.
        if (!missing.empty() || !keyExists(rootHandle, level)) {
            missing.push_back(level);
        }
    } while (end != std::string::npos);
    for (const std::string& level : missing) {
        journal.announce({Change::KeyCreated, {registryRootName(root), level}});
    }
    RegistryKey key;
    if (RegCreateKeyExW(rootHandle, widen(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.receive(),
                        nullptr) != ERROR_SUCCESS) {
        return KeyCreation::Failed;
    }
    return KeyCreation::Created;
}

void announceValueBefore(ChangeJournal& journal, RegistryRoot root, const std::string& path, const std::string& name,
                         DWORD type, const std::vector<std::uint8_t>& data) {
    journal.announceDurably(
        {Change::ValueSet, {registryRootName(root), path, name, std::to_string(type), hexOfData(data)}});
}

bool setJournaledValue(ChangeJournal& journal, RegistryRoot root, HKEY key, const std::string& path,
                       const std::string& name, DWORD type, const std::vector<std::uint8_t>& data) {
    const std::wstring wideName = widen(name);
    // A null name selects the key's default value.
    const wchar_t* valueName = name.empty() ? nullptr : wideName.c_str();
    DWORD oldType = REG_NONE;
    DWORD size = 0;
    // The first query, with no buffer, gets only the type and size; the second reads the bytes.
    if (RegQueryValueExW(key, valueName, nullptr, &oldType, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<std::uint8_t> old(size);
        if (RegQueryValueExW(key, valueName, nullptr, &oldType, old.data(), &size) != ERROR_SUCCESS) {
            return false; // what would be lost cannot be read: it is not overwritten
        }
        // Trimmed to the size the second read returned.
        old.resize(size);
        announceValueBefore(journal, root, path, name, oldType, old);
    } else {
        // No value before: the type and data are announced empty.
        journal.announce({Change::ValueSet, {registryRootName(root), path, name, "", ""}});
    }
    return RegSetValueExW(key, valueName, 0, type, data.data(), static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}
