#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What an archive's directory says of one entry.
struct ArchiveEntryInfo {
    std::string name;
    std::uint64_t size = 0; // uncompressed
    std::uint64_t compressedSize = 0;
    std::uint32_t crc = 0;
    std::uint32_t dosDateTime = 0; // DOS date in the high 16 bits, time in the low
};

// The entries of an open archive reader (an unzFile), in the directory's order.
std::vector<ArchiveEntryInfo> listEntries(void* reader);

// The entries of the zip archive at the path; none when it is no archive
// that can be read.
std::optional<std::vector<ArchiveEntryInfo>> listArchive(const std::string& path);
