#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The system's key below HKEY_LOCAL_MACHINE that counts the programs using
// each shared file: a DWORD value named after the file's path.
constexpr const char* kSharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// The counts of shared files under the key (below HKEY_LOCAL_MACHINE), which
// is never created. Failures read as no count, and change nothing.
class SharedCounts {
public:
    explicit SharedCounts(std::string keyPath = kSharedDllsKey) : keyPath(std::move(keyPath)) {}

    // None when the file has no count, or one that is no number.
    std::optional<std::uint32_t> count(const std::string& file) const;
    bool setCount(const std::string& file, std::uint32_t count) const;
    bool removeCount(const std::string& file) const;

private:
    std::string keyPath;
};
