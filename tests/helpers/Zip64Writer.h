#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of a zip archive with the 64-bit extension, written by a test
// for itself: entries of 4 GiB and more, and entries beyond 4 GiB in the
// file, neither of them held in memory.
struct Zip64Entry {
    std::string name;
    // The content: these bytes, then that many zero bytes. The zeros of a
    // stored entry are passed over like the gap below.
    std::string data;
    std::uint64_t zeros = 0;
    bool deflate = true;
    // Bytes no entry claims, before the entry's local header. They are passed
    // over with a seek, so the file system leaves a hole: an archive far
    // beyond 4 GiB costs next to nothing on the disk.
    std::uint64_t gapBefore = 0;
    // Sizes and offset in the 64-bit fields even when they fit in 32 bits,
    // as a writer does that streams entries of a size it does not know.
    bool forceZip64 = false;
};

// Where and how an entry was written, for a test to check what a reader
// makes of it.
struct Zip64Written {
    std::uint64_t offset = 0; // of the local header
    std::uint64_t compressedSize = 0;
    std::uint32_t crc = 0;
};

struct Zip64Archive {
    std::vector<Zip64Written> entries;
    std::uint64_t directoryOffset = 0;
};

// Writes the archive, entries in order and the directory after them. A
// value that does not fit in its 32-bit field (16-bit, for the number of
// entries) goes to the 64-bit one, as does every value of a forced entry;
// the 64-bit end records are written whenever any value went there. Throws
// std::runtime_error when the file cannot be written.
Zip64Archive writeZip64(const std::string& path, const std::vector<Zip64Entry>& entries);
