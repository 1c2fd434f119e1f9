#include "helpers/Zip64Writer.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kDirectoryHeader = 0x02014b50;
constexpr std::uint32_t kDirectoryEnd64 = 0x06064b50;
constexpr std::uint32_t kDirectoryEndLocator64 = 0x07064b50;
constexpr std::uint32_t kDirectoryEnd = 0x06054b50;
constexpr std::uint16_t kZip64Field = 0x0001;
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kVersion64 = 45; // the first version with the 64-bit extension
constexpr std::uint32_t kAllOnes32 = 0xFFFFFFFF;
constexpr std::uint32_t kAllOnes16 = 0xFFFF;
constexpr std::uint16_t kDosDate = (2002 - 1980) << 9 | 3 << 5 | 4;
constexpr std::uint16_t kDosTime = 10 << 11 | 20 << 5 | 30 / 2;
constexpr std::size_t kLocalHeaderSize = 30;
// Sizes in the local header's 64-bit field: uncompressed, then compressed.
constexpr std::size_t kLocalZip64FieldSize = 4 + 16;
// Pieces a content is handed to deflate in, and the size of its output buffer.
constexpr std::size_t kChunk = 1 << 20;

void put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// The file with the position the archive's offsets are counted from.
class OutputFile {
public:
    explicit OutputFile(const std::string& path) : path(path), out(path, std::ios::binary | std::ios::trunc) {
        check();
    }
    void write(const char* data, std::size_t size) {
        out.write(data, static_cast<std::streamsize>(size));
        position += size;
        check();
    }
    void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
    // Past the end of the file, the bytes passed over are never written.
    void seek(std::uint64_t to) {
        out.seekp(static_cast<std::streamoff>(to));
        position = to;
        check();
    }
    void close() {
        out.close();
        check();
    }
    std::uint64_t position = 0;

private:
    void check() {
        if (!out) {
            throw std::runtime_error("cannot write " + path);
        }
    }
    std::string path;
    std::ofstream out;
};

const std::string& zeroChunk() {
    static const std::string zeros(kChunk, '\0');
    return zeros;
}

// Hands an entry's content to take in pieces: its bytes, then its zeros,
// with whether the piece is zeros.
template <typename Take> void forEachPiece(const Zip64Entry& entry, Take take) {
    for (std::size_t at = 0; at < entry.data.size(); at += kChunk) {
        take(entry.data.data() + at, std::min(kChunk, entry.data.size() - at), false);
    }
    for (std::uint64_t left = entry.zeros; left > 0;) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, left));
        take(zeroChunk().data(), piece, true);
        left -= piece;
    }
}

// The CRC of the content with the piece appended. Every whole piece of
// zeros has the same CRC, so it is combined with the CRC so far instead of
// being read again.
uLong crcWith(uLong crc, const char* data, std::size_t size, bool zeros) {
    static const uLong zerosCrc =
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(zeroChunk().data()), static_cast<uInt>(kChunk));
    if (zeros && size == kChunk) {
        return crc32_combine(crc, zerosCrc, static_cast<z_off_t>(kChunk));
    }
    return crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size));
}

// A raw deflate stream, as zip entries hold it, ended when it goes.
class Deflater {
public:
    Deflater() {
        // At the fastest level zeros are matched far back, which inflate
        // copies several times faster than the matches of the byte just
        // before that the higher levels find.
        if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::runtime_error("deflate cannot start");
        }
    }
    ~Deflater() { deflateEnd(&stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Deflates the bytes and hands on the output as it comes.
    template <typename Put> void pass(const char* data, std::size_t size, int flush, Put put) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream.avail_in = static_cast<uInt>(size);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            put(out.data(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }

private:
    z_stream stream = {};
    std::string out = std::string(kChunk, '\0');
};

// Writes the entry's data, deflated or as it is; its CRC and the bytes written.
Zip64Written writeData(OutputFile& file, const Zip64Entry& entry) {
    Zip64Written written;
    uLong crc = crc32(0, nullptr, 0);
    const std::uint64_t start = file.position;
    if (!entry.deflate) {
        forEachPiece(entry, [&](const char* data, std::size_t size, bool zeros) {
            crc = crcWith(crc, data, size, zeros);
            // A new file reads as zeros where nothing was written.
            if (zeros) {
                file.seek(file.position + size);
            } else {
                file.write(data, size);
            }
        });
    } else {
        Deflater deflater;
        auto put = [&file](const char* data, std::size_t size) { file.write(data, size); };
        forEachPiece(entry, [&](const char* data, std::size_t size, bool zeros) {
            crc = crcWith(crc, data, size, zeros);
            deflater.pass(data, size, Z_NO_FLUSH, put);
        });
        deflater.pass(nullptr, 0, Z_FINISH, put);
    }
    written.compressedSize = file.position - start;
    written.crc = static_cast<std::uint32_t>(crc);
    return written;
}

} // namespace

Zip64Archive writeZip64(const std::string& path, const std::vector<Zip64Entry>& entries) {
    OutputFile file(path);
    Zip64Archive archive;
    std::string directory;
    bool anyZip64 = false;
    for (const Zip64Entry& entry : entries) {
        const std::uint64_t size = entry.data.size() + entry.zeros;
        const std::uint16_t method = entry.deflate ? 8 : 0;
        // The local header comes before the data, so the uncompressed size
        // decides whether it has the 64-bit sizes. Deflated data could pass
        // 4 GiB only from just below it; the check after the data refuses that.
        const bool localZip64 = entry.forceZip64 || size >= kAllOnes32;
        file.seek(file.position + entry.gapBefore);
        const std::uint64_t offset = file.position;

        std::string local;
        put(local, kLocalHeader, 4);
        put(local, localZip64 ? kVersion64 : kVersion, 2);
        put(local, 0, 2); // flags
        put(local, method, 2);
        put(local, kDosTime, 2);
        put(local, kDosDate, 2);
        put(local, 0, 12); // CRC and sizes, once the data is written
        put(local, entry.name.size(), 2);
        put(local, localZip64 ? kLocalZip64FieldSize : 0, 2);
        local += entry.name;
        if (localZip64) {
            put(local, kZip64Field, 2);
            put(local, 16, 2);
            put(local, 0, 16);
        }
        file.write(local);

        Zip64Written written = writeData(file, entry);
        written.offset = offset;
        const std::uint64_t end = file.position;
        if (!localZip64 && written.compressedSize >= kAllOnes32) {
            throw std::runtime_error(entry.name + " needs the 64-bit sizes in its local header");
        }
        std::string sizes;
        put(sizes, written.crc, 4);
        put(sizes, localZip64 ? kAllOnes32 : written.compressedSize, 4);
        put(sizes, localZip64 ? kAllOnes32 : size, 4);
        file.seek(offset + 14);
        file.write(sizes);
        if (localZip64) {
            std::string field;
            put(field, size, 8);
            put(field, written.compressedSize, 8);
            file.seek(offset + kLocalHeaderSize + entry.name.size() + 4);
            file.write(field);
        }
        file.seek(end);

        // The directory's 64-bit field holds just the values whose 32-bit
        // field is all ones, in this order.
        std::string field;
        const bool sizeIn64 = entry.forceZip64 || size >= kAllOnes32;
        const bool compressedIn64 = entry.forceZip64 || written.compressedSize >= kAllOnes32;
        const bool offsetIn64 = entry.forceZip64 || offset >= kAllOnes32;
        if (sizeIn64) {
            put(field, size, 8);
        }
        if (compressedIn64) {
            put(field, written.compressedSize, 8);
        }
        if (offsetIn64) {
            put(field, offset, 8);
        }
        const bool directoryZip64 = !field.empty();
        anyZip64 = anyZip64 || localZip64 || directoryZip64;
        put(directory, kDirectoryHeader, 4);
        put(directory, directoryZip64 ? kVersion64 : kVersion, 2); // made by, on MS-DOS
        put(directory, directoryZip64 ? kVersion64 : kVersion, 2);
        put(directory, 0, 2); // flags
        put(directory, method, 2);
        put(directory, kDosTime, 2);
        put(directory, kDosDate, 2);
        put(directory, written.crc, 4);
        put(directory, compressedIn64 ? kAllOnes32 : written.compressedSize, 4);
        put(directory, sizeIn64 ? kAllOnes32 : size, 4);
        put(directory, entry.name.size(), 2);
        put(directory, directoryZip64 ? 4 + field.size() : 0, 2);
        put(directory, 0, 2); // comment
        put(directory, 0, 2); // disk
        put(directory, 0, 2); // internal attributes
        put(directory, 0, 4); // external attributes
        put(directory, offsetIn64 ? kAllOnes32 : offset, 4);
        directory += entry.name;
        if (directoryZip64) {
            put(directory, kZip64Field, 2);
            put(directory, field.size(), 2);
            directory += field;
        }
        archive.entries.push_back(written);
    }

    archive.directoryOffset = file.position;
    file.write(directory);
    const std::uint64_t count = entries.size();
    const bool endZip64 =
        anyZip64 || archive.directoryOffset >= kAllOnes32 || directory.size() >= kAllOnes32 || count >= kAllOnes16;
    std::string end;
    if (endZip64) {
        const std::uint64_t recordOffset = file.position;
        put(end, kDirectoryEnd64, 4);
        put(end, 44, 8); // the size of the rest of this record
        put(end, kVersion64, 2);
        put(end, kVersion64, 2);
        put(end, 0, 4); // this disk
        put(end, 0, 4); // the disk the directory starts on
        put(end, count, 8);
        put(end, count, 8);
        put(end, directory.size(), 8);
        put(end, archive.directoryOffset, 8);
        put(end, kDirectoryEndLocator64, 4);
        put(end, 0, 4); // the disk of the record above
        put(end, recordOffset, 8);
        put(end, 1, 4); // disks
    }
    put(end, kDirectoryEnd, 4);
    put(end, 0, 2); // this disk
    put(end, 0, 2); // the disk the directory starts on
    put(end, std::min<std::uint64_t>(count, kAllOnes16), 2);
    put(end, std::min<std::uint64_t>(count, kAllOnes16), 2);
    put(end, std::min<std::uint64_t>(directory.size(), kAllOnes32), 4);
    put(end, std::min<std::uint64_t>(archive.directoryOffset, kAllOnes32), 4);
    put(end, 0, 2); // comment
    file.write(end);
    file.close();
    return archive;
}
