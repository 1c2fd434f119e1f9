/*
 * Lists what a zip archive's directory records for each entry. listEntries walks an already open
 * reader from its first entry, and listArchive opens the file at a path, lists it, then closes it.
 */
#include "base/archive/ArchiveListing.h"
#include "base/archive/ArchiveFile.h"

#include "unzip.h"

std::vector<ArchiveEntryInfo> listEntries(void* reader) {
    unzFile zip = static_cast<unzFile>(reader);
    std::vector<ArchiveEntryInfo> entries;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            // An entry whose record cannot be read ends the listing, and the entries before it are
            // still returned.
            break;
        }
        ArchiveEntryInfo entry;
        entry.name = name;
        entry.size = info.uncompressed_size;
        entry.compressedSize = info.compressed_size;
        entry.crc = static_cast<std::uint32_t>(info.crc);
        entry.dosDateTime = static_cast<std::uint32_t>(info.dosDate);
        entries.push_back(entry);
    }
    return entries;
}

std::optional<std::vector<ArchiveEntryInfo>> listArchive(const std::string& path) {
    unzFile zip = openArchiveFile(path);
    if (!zip) {
        return std::nullopt;
    }
    // A file that opens but has no readable first entry gives an empty list, not nullopt.
    std::vector<ArchiveEntryInfo> entries = listEntries(zip);
    unzClose(zip);
    return entries;
}
