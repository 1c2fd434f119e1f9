#include "FuzzSupport.h"
#include "base/archive/ArchiveEntryIndex.h"
#include "base/archive/ZipEntryReading.h"
#include "helpers/MemoryZip.h"

#include "unzip.h"
#include <zlib.h>

#include <string>
#include <vector>

// Every entry of an archive made from the input is read into a sink that only
// counts and sums its bytes. An entry the reader accepts as whole must have
// exactly its declared size and CRC; the work is bounded by the input, since
// the sink keeps nothing. Every entry's name, and the name in other case, is
// looked up through the name index and through the reader's own search of a
// second reader of the same bytes: both must end alike, at the same entry.
namespace {

struct CountingSink : EntrySink {
    bool write(const char* data, std::size_t size) override {
        written += size;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size));
        return true;
    }
    std::uint64_t written = 0;
    uLong crc = crc32(0, nullptr, 0);
};

// A small archive may declare huge entries; reading those would only measure
// the inflater. Their headers and the first entries are what matter.
constexpr int kMaxEntries = 64;

std::string otherCase(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

void requireSameSearch(ArchiveEntryIndex& index, void* indexed, void* walked, const std::string& name) {
    int found = index.locate(indexed, name.c_str());
    require(found == locateEntry(walked, name.c_str()), "the index ends a search as the reader's own does");
    if (found == UNZ_OK) {
        unz64_file_pos a, b;
        unzGetFilePos64(static_cast<unzFile>(indexed), &a);
        unzGetFilePos64(static_cast<unzFile>(walked), &b);
        require(a.pos_in_zip_directory == b.pos_in_zip_directory && a.num_of_file == b.num_of_file,
                "the index finds the entry the reader's own search finds");
    }
}

void checkNameIndex(const std::string& bytes) {
    MemoryZip indexed(bytes);
    MemoryZip walked(bytes);
    if (!indexed.reader() || !walked.reader()) {
        return;
    }
    ArchiveEntryIndex index(indexed.reader());
    std::vector<std::string> names;
    unzFile reader = static_cast<unzFile>(walked.reader());
    for (int status = unzGoToFirstFile(reader); status == UNZ_OK && names.size() < kMaxEntries;
         status = unzGoToNextFile(reader)) {
        char name[300] = {};
        if (unzGetCurrentFileInfo64(reader, nullptr, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            break;
        }
        names.push_back(name);
    }
    // The reader's own search starts only from an entry that could be read.
    unzGoToFirstFile(reader);
    names.push_back("no such entry");
    for (const std::string& name : names) {
        requireSameSearch(index, indexed.reader(), walked.reader(), name);
        requireSameSearch(index, indexed.reader(), walked.reader(), otherCase(name));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkNameIndex(inputText(data, size));
    MemoryZip zip(inputText(data, size));
    unzFile reader = static_cast<unzFile>(zip.reader());
    if (!reader) {
        return 0;
    }
    char buffer[4096];
    std::vector<char> large(kInflatingBufferSize);
    int entries = 0;
    for (int status = unzGoToFirstFile(reader); status == UNZ_OK && entries < kMaxEntries;
         status = unzGoToNextFile(reader), ++entries) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(reader, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            continue;
        }
        CountingSink sink;
        EntryReading reading = readCurrentEntry(reader, sink, buffer, sizeof buffer);
        require(reading.written == sink.written, "the bytes counted are the bytes the sink took");
        require(reading.declaredSize == info.uncompressed_size, "the declared size is the entry's");
        if (reading.outcome == EntryReading::Whole) {
            require(reading.status == 0, "a whole entry reads without an error");
            require(sink.written == info.uncompressed_size, "a whole entry has exactly its declared size");
            require(sink.crc == info.crc, "a whole entry has exactly its declared CRC");
        } else {
            require(reading.status != 0, "an entry that is not whole says why");
        }
        // Read again with a buffer the inflater of our own takes. It asks
        // more of an entry than the reader does (the stream must end, and
        // end with the declared size), never less.
        CountingSink again;
        EntryReading inflated = readCurrentEntry(reader, again, large.data(), large.size());
        require(inflated.written == again.written, "the bytes counted are the bytes the sink took");
        require(inflated.outcome != EntryReading::Whole ||
                    (reading.outcome == EntryReading::Whole && again.crc == sink.crc),
                "an entry whole to the inflater is whole to the reader, with the same bytes");
    }
    return 0;
}
