#pragma once

#include "base/system/UniqueHandle.h"

#include <cstdint>
#include <string>

// A Win32 file handle that is closed when the object goes away. Reports by its
// results only; nothing here throws.
class File {
public:
    enum Mode {
        ReadExisting = 0,
        ReadWriteExisting = 1,
        WriteExisting = 2,
        CreateAlways = 3,
    };

    File() = default;

    // Joins folder and name with one backslash; either may be null.
    bool open(const char* folder, const char* name, int mode);
    bool open(const std::string& path, int mode);
    void close() { handle.reset(); }
    bool isOpen() const { return static_cast<bool>(handle); }

    // The low 32 bits of the size; false, and 0, when it cannot be told.
    bool size(std::uint32_t& size) const;
    // The whole size, for a reader that refuses files beyond a limit.
    bool fullSize(std::uint64_t& size) const;
    bool read(void* buffer, std::uint32_t count, std::uint32_t& bytesRead);

private:
    FileHandle handle;
};
