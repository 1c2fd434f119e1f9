#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Windows 9x: lists target=source in the [Rename] section of WinInit.Ini.
// False when the file could not be opened or written.
bool replaceInUse9x(const std::string& source, const std::string& target, const std::string& winInitPath);

constexpr const char* kSharedReferencesKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// The shared-file count of a path; none when it has none.
std::optional<std::uint32_t> sharedReferenceCount(const std::string& path, const char* keyPath = kSharedReferencesKey);

// Raises the shared-file count of a path under the key (below
// HKEY_LOCAL_MACHINE); -1 when the key cannot be opened, which is never
// created.
int addSharedReference(const std::string& path, const char* keyPath = kSharedReferencesKey);
