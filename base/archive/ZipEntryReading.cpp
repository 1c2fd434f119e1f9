#include "base/archive/ZipEntryReading.h"

#include "base/archive/OverlappedEntryReading.h"

#include "unzip.h"

namespace {

// minizip's flag for names compared without regard to case, whatever the system.
constexpr int kCaseInsensitive = 2;

} // namespace

int locateEntry(void* reader, const char* name) {
    return unzLocateFile(static_cast<unzFile>(reader), name, kCaseInsensitive);
}

EntryReading readCurrentEntry(void* reader, EntrySink& sink, char* buffer, std::size_t bufferSize) {
    unzFile zip = static_cast<unzFile>(reader);
    EntryReading reading;
    unz_file_info64 info;
    reading.status = unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (reading.status != UNZ_OK) {
        return reading;
    }
    reading.declaredSize = info.uncompressed_size;
    reading.dosDateTime = static_cast<std::uint32_t>(info.dosDate);
    if (readsOverlapped(static_cast<std::uint16_t>(info.compression_method), static_cast<std::uint16_t>(info.flag),
                        info.uncompressed_size) &&
        readCurrentEntryOverlapped(reader, static_cast<std::uint16_t>(info.compression_method),
                                   static_cast<std::uint32_t>(info.crc), sink, reading)) {
        return reading;
    }
    reading.status = unzOpenCurrentFile(zip);
    if (reading.status != UNZ_OK) {
        return reading;
    }
    for (;;) {
        int got = unzReadCurrentFile(zip, buffer, static_cast<unsigned>(bufferSize));
        if (got < 0) {
            reading.status = got;
            break;
        }
        if (got == 0) {
            break;
        }
        if (!sink.write(buffer, static_cast<std::size_t>(got))) {
            reading.outcome = EntryReading::SinkFailed;
            reading.status = -1;
            unzCloseCurrentFile(zip);
            return reading;
        }
        reading.written += static_cast<std::uint64_t>(got);
    }
    // Reports a CRC that does not match the data read, when all of it was.
    int closed = unzCloseCurrentFile(zip);
    if (reading.status == UNZ_OK) {
        reading.status = closed;
    }
    if (reading.status == UNZ_OK && reading.written != reading.declaredSize) {
        reading.status = -1;
    }
    reading.outcome = reading.status == UNZ_OK ? EntryReading::Whole : EntryReading::Damaged;
    return reading;
}
