#pragma once

#include "base/records/RegistryRecords.h"
#include "setup/handlers/ChangeJournal.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Registry changes announced to the journal before they are made.

enum class KeyCreation { Existed, Created, Failed };

// Opens or creates a key. Each level that is missing, from the highest down,
// is announced as created before the key is made, so that undoing the
// installation removes the levels it made above the key as well.
KeyCreation createKeyLevels(ChangeJournal& journal, RegistryRoot root, const std::string& path);

// Announces, durably, what a value holds before it is overwritten or removed.
void announceValueBefore(ChangeJournal& journal, RegistryRoot root, const std::string& path, const std::string& name,
                         DWORD type, const std::vector<std::uint8_t>& data);

// Writes one value into an open key, announcing what the value was before:
// durably when there was one, as it is then overwritten. An empty name is
// the key's default value.
bool setJournaledValue(ChangeJournal& journal, RegistryRoot root, HKEY key, const std::string& path,
                       const std::string& name, DWORD type, const std::vector<std::uint8_t>& data);
