#include "base/archive/ZipEntryReading.h"

#include "base/archive/Inflater.h"

#include "unzip.h"

#include <zlib.h>

namespace {

// minizip's flag for names compared without regard to case, whatever the system.
constexpr int kCaseInsensitive = 2;
constexpr uLong kDeflated = 8;
constexpr uLong kEncrypted = 1;

// A reading with no failure of its own takes the status minizip gave when
// the entry was closed, then must have written the declared number of bytes.
void takeClosingVerdict(EntryReading& reading, int closed) {
    if (reading.status == UNZ_OK) {
        reading.status = closed;
    }
    if (reading.status == UNZ_OK && reading.written != reading.declaredSize) {
        reading.status = -1;
    }
}

// The compressed bytes of the entry, as minizip reads them raw; its error
// is kept in the reading.
class EntryBytes : public InflateSource {
public:
    EntryBytes(unzFile zip, EntryReading& reading) : zip(zip), reading(reading) {}
    std::size_t read(unsigned char* into, std::size_t most) override {
        if (reading.status != UNZ_OK) {
            return 0;
        }
        const int got = unzReadCurrentFile(zip, into, static_cast<unsigned>(most));
        if (got < 0) {
            reading.status = got;
            return 0;
        }
        return static_cast<std::size_t>(got);
    }

private:
    unzFile zip;
    EntryReading& reading;
};

// Every buffer the inflater fills goes to the CRC and the sink before the
// inflater fills it again.
class SinkTarget : public InflateTarget {
public:
    SinkTarget(unsigned char* buffer, EntrySink& sink, EntryReading& reading)
        : buffer(buffer), sink(sink), reading(reading) {}
    unsigned char* nextBuffer() override { return sinkFailed ? nullptr : buffer; }
    void handOver(std::size_t size) override {
        const unsigned char* data = buffer + kInflateHistory;
        crc = crc32(crc, data, static_cast<uInt>(size));
        if (!sink.write(reinterpret_cast<const char*>(data), size)) {
            sinkFailed = true;
            return;
        }
        reading.written += size;
    }
    uLong crc = crc32(0, nullptr, 0);
    bool sinkFailed = false;

private:
    unsigned char* buffer;
    EntrySink& sink;
    EntryReading& reading;
};

// The part of the caller's buffer for the compressed bytes; the rest holds
// the inflater's history and output.
std::size_t inputPartOf(std::size_t bufferSize) {
    return bufferSize / 4;
}

static_assert(kInflatingBufferSize / 4 >= kInflateMinimumInput &&
                  kInflatingBufferSize - kInflatingBufferSize / 4 >= kInflateHistory + kInflateMinimumOutput,
              "a buffer of kInflatingBufferSize holds the inflater's input, history and output");

bool inflatesItself(const unz_file_info64& info, std::size_t bufferSize) {
    return info.compression_method == kDeflated && (info.flag & kEncrypted) == 0 && bufferSize >= kInflatingBufferSize;
}

// A deflated entry, its bytes read raw and inflated here rather than by
// zlib, with its CRC taken as they come out.
void readInflating(unzFile zip, std::uint32_t crc, EntrySink& sink, char* buffer, std::size_t bufferSize,
                   EntryReading& reading) {
    int method = 0, level = 0;
    reading.status = unzOpenCurrentFile2(zip, &method, &level, 1);
    if (reading.status != UNZ_OK) {
        return;
    }
    unsigned char* input = reinterpret_cast<unsigned char*>(buffer);
    const std::size_t inputSize = inputPartOf(bufferSize);
    EntryBytes source(zip, reading);
    SinkTarget target(input + inputSize, sink, reading);
    const InflateOutcome outcome = inflateRaw(source, input, inputSize, target, bufferSize - inputSize);
    const int closed = unzCloseCurrentFile(zip);
    if (target.sinkFailed) {
        reading.outcome = EntryReading::SinkFailed;
        reading.status = -1;
        return;
    }
    if (reading.status == UNZ_OK && outcome != InflateOutcome::Ended) {
        // The compressed bytes are damaged or ended before the stream did.
        reading.status = Z_DATA_ERROR;
    }
    takeClosingVerdict(reading, closed);
    if (reading.status == UNZ_OK && target.crc != crc) {
        reading.status = UNZ_CRCERROR;
    }
    reading.outcome = reading.status == UNZ_OK ? EntryReading::Whole : EntryReading::Damaged;
}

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
    if (inflatesItself(info, bufferSize)) {
        readInflating(zip, static_cast<std::uint32_t>(info.crc), sink, buffer, bufferSize, reading);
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
    takeClosingVerdict(reading, unzCloseCurrentFile(zip));
    reading.outcome = reading.status == UNZ_OK ? EntryReading::Whole : EntryReading::Damaged;
    return reading;
}
