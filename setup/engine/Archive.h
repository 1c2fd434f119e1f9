#pragma once

#include "support/UniqueHandle.h"

#include <cstdint>
#include <memory>
#include <string>

// An open minizip reader (an unzFile), closed with unzClose.
struct ZipReaderTraits {
    using Handle = void*;
    static Handle none() { return nullptr; }
    static void release(Handle handle);
};
using ZipReader = UniqueHandle<ZipReaderTraits>;

// The zip archive the application is installed from, read only.
class Archive {
public:
    static constexpr std::size_t kBufferSize = 16384;

    Archive() = default;

    // Closes any archive opened before. False (status -1) when the file is
    // missing or no zip archive.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return static_cast<bool>(reader); }

    // Makes the named entry the current one. Names are compared without
    // regard to the case of ASCII letters; "/" and "\" differ.
    bool locate(const std::string& entryName);

    // Writes the current entry into the file at `path`, with the entry's time
    // stamp (read as local time) as creation and last-write time. The data
    // goes to a new file in the same folder first and replaces `path` only
    // when it was read whole with a matching CRC, so a damaged entry or a full
    // disk leaves an existing file untouched.
    bool extractTo(const std::string& path);

    // 0 after success, a minizip error code, or -1 for a failure of the
    // archive's own (file creation, write, rename).
    int status() const { return lastStatus; }

private:
    bool copyCurrentEntry(const std::string& temporary);

    ZipReader reader;
    std::unique_ptr<char[]> buffer;
    int lastStatus = 0;
};

// Sets the creation and last-write time of a file from a DOS date and time
// (date in the high 16 bits) read as local time; the last-access time stays.
void setFileTimeFromDos(const std::string& path, std::uint32_t dosDateTime);
