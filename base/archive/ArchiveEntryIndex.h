#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// The names of an open archive's entries, read from its directory once, so
// that finding an entry is a look-up instead of a walk through the whole
// directory for every file line. It finds exactly what the archive reader's
// own search (unzLocateFile, names compared without regard to the case of
// ASCII letters) finds: the first entry of a name, with the same status when
// there is none.
class ArchiveEntryIndex {
public:
    // Reads the directory of an open archive reader (an unzFile) and leaves
    // its first entry the current one.
    explicit ArchiveEntryIndex(void* reader);

    // Makes the entry of that name the current one of the reader the index
    // was read from. The reader's status: 0 when found; otherwise the current
    // entry stays as it was.
    int locate(void* reader, const char* name);

    // The form a name is looked up in: ASCII letters in upper case, every
    // other byte as it is.
    static std::string key(const char* name);

private:
    struct Position {
        std::uint64_t directoryOffset;
        std::uint64_t entryNumber;
    };
    std::unordered_map<std::string, Position> positions;
    // What a search for a name that no entry has ends with.
    int notFoundStatus = 0;
    // The reader's search walks the directory only from an entry it could
    // read. A walk that ends on a damaged record leaves it without one, and
    // every later search then fails at once; so does every search when the
    // first record could not be read.
    bool walkEndsOnDamage = false;
    bool searchable = true;
};
