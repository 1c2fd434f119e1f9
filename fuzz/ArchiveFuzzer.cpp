#include "FuzzSupport.h"
#include "helpers/MemoryZip.h"
#include "logic/ZipEntryReading.h"

#include "unzip.h"
#include <zlib.h>

// Every entry of an archive made from the input is read into a sink that only
// counts and sums its bytes. An entry the reader accepts as whole must have
// exactly its declared size and CRC; the work is bounded by the input, since
// the sink keeps nothing.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryZip zip(inputText(data, size));
    unzFile reader = static_cast<unzFile>(zip.reader());
    if (!reader) {
        return 0;
    }
    char buffer[4096];
    int entries = 0;
    for (int status = unzGoToFirstFile(reader); status == UNZ_OK && entries < kMaxEntries;
         status = unzGoToNextFile(reader), ++entries) {
        unz_file_info info;
        if (unzGetCurrentFileInfo(reader, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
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
    }
    return 0;
}
