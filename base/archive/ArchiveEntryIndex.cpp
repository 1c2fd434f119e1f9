#include "base/archive/ArchiveEntryIndex.h"

#include <cstring>

#include "unzip.h"

namespace {

// The reader's search reads each name into a buffer of this size plus one
// and refuses names to search for that would not fit (UNZ_MAXFILENAMEINZIP
// inside the reader).
constexpr std::size_t kLongestName = 256;

} // namespace

ArchiveEntryIndex::ArchiveEntryIndex(void* reader) {
    unzFile zip = static_cast<unzFile>(reader);
    int status = unzGoToFirstFile(zip);
    if (status != UNZ_OK) {
        searchable = false;
        return;
    }
    while (status == UNZ_OK) {
        // The reader's search compares the name as a C string read into a
        // buffer of this size: a name is cut at its first zero byte, and one
        // that fills the buffer never matches a name short enough to search.
        char name[kLongestName + 1] = {};
        status = unzGetCurrentFileInfo64(zip, nullptr, name, kLongestName, nullptr, 0, nullptr, 0);
        if (status != UNZ_OK) {
            break; // the name could not be read: the search ends here too
        }
        if (std::strlen(name) < kLongestName) {
            unz64_file_pos position;
            unzGetFilePos64(zip, &position);
            // The first entry of a name is the one a walk finds.
            positions.emplace(key(name), Position{position.pos_in_zip_directory, position.num_of_file});
        }
        status = unzGoToNextFile(zip);
        walkEndsOnDamage = status != UNZ_OK && status != UNZ_END_OF_LIST_OF_FILE;
    }
    notFoundStatus = status;
    unzGoToFirstFile(zip);
}

int ArchiveEntryIndex::locate(void* reader, const char* name) {
    if (std::strlen(name) >= kLongestName) {
        return UNZ_PARAMERROR;
    }
    if (!searchable) {
        return UNZ_END_OF_LIST_OF_FILE;
    }
    auto found = positions.find(key(name));
    if (found == positions.end()) {
        // The walk that did not find the name went through the whole
        // directory, up to a damaged record if there is one.
        searchable = !walkEndsOnDamage;
        return notFoundStatus;
    }
    unz64_file_pos position{found->second.directoryOffset, found->second.entryNumber};
    return unzGoToFilePos64(static_cast<unzFile>(reader), &position);
}

std::string ArchiveEntryIndex::key(const char* name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return folded;
}
