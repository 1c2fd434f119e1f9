#pragma once

#include "base/archive/ArchiveEntryIndex.h"
#include "base/system/TemporaryFile.h"
#include "base/system/UniqueHandle.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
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
    // Large enough that a big entry costs few calls into the reader and
    // few writes; allocated once for the whole installation.
    static constexpr std::size_t kBufferSize = 256 * 1024;

    // Closes any archive opened before. False (status -1) when the file is
    // missing or no zip archive.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return static_cast<bool>(reader); }

    // Makes the named entry the current one. Names are compared without
    // regard to the case of ASCII letters; "/" and "\" differ; of two
    // entries of one name, the first is found.
    bool locate(const std::string& entryName);

    // Writes the current entry, to replace a file, into a new file of its own
    // in the folder, with the entry's time stamp (read as local time) as
    // creation and last-write time; it is on the disk before it is returned.
    // None, and no file left, when the entry is damaged (its data ends early
    // or differs from its CRC) or cannot be written whole. beforeCreating
    // hears the file's name before it is made.
    std::optional<TemporaryFile> extractInto(const std::string& folder,
                                             const std::function<void(const std::string&)>& beforeCreating = {});

    // Writes the current entry as a new file at exactly this path, as
    // extractInto does; none, and no file left, when the name exists or the
    // entry cannot be written whole. For a file no other file is there for:
    // it is not waited for to reach the disk.
    std::optional<TemporaryFile> extractAs(const std::string& path);

    // Ends an extraction at its next buffer once the event is set (a
    // cancelled installation); none: every entry is read to its end.
    void setStopEvent(HANDLE event) { stopEvent = event; }

    // 0 after success, a minizip error code, or -1 for a failure of the
    // archive's own (file creation, write, an entry that ended early).
    int status() const { return lastStatus; }

private:
    // The current entry into the file, with its time; false (and the
    // status set) when it could not be written whole.
    bool fill(TemporaryFile& file, TemporaryFile::Flush flush);

    ZipReader reader;
    std::optional<ArchiveEntryIndex> index;
    std::unique_ptr<char[]> buffer;
    int lastStatus = 0;
    HANDLE stopEvent = nullptr;
};
