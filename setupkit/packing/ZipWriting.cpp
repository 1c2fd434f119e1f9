/*
 * Builds zip archives in memory. zipRecord takes an entry's CRC-32 and size from the raw bytes and
 * keeps the data stored or raw-deflated. zipArchive writes each record as a local header plus
 * data, gathers the matching central directory entries, and closes with the end record. With no
 * zip64 fields, anything beyond 16-bit counts and name lengths or 32-bit sizes and offsets throws
 * length_error. The DOS helpers pack and unpack the date-time field, clamping years to what it can
 * hold.
 */
#include "setupkit/packing/ZipWriting.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kDirectoryHeader = 0x02014b50;
constexpr std::uint32_t kDirectoryEnd = 0x06054b50;
// Version 2.0 is what deflate needs; "made by" with the system byte 0 (MS-DOS)
// and no external attributes, so the writing system leaves no trace.
constexpr std::uint16_t kVersion = 20;

// zlib counts in unsigned int: larger inputs go through in pieces.
constexpr std::size_t kPiece = 1 << 20;

// The date sits in the high 16 bits: years since 1980 from bit 9, month from bit 5, day in bits 0
// to 4. The time sits in the low 16 bits: hour from bit 11, minute from bit 5, seconds halved.
constexpr std::uint32_t kFirstDosTime = (1u << 5 | 1u) << 16;                         // 1980-01-01 00:00:00
constexpr std::uint32_t kLastDosTime = ((127u << 9 | 12u << 5 | 31u) << 16) | 0xBF7D; // 2107-12-31 23:59:58

// Little-endian, as zip fields are; only the low 16 bits of value reach the output.
void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::uint32_t crcOf(const std::string& data) {
    uLong crc = crc32(0, nullptr, 0);
    // Starts from crc32's initial value and feeds pieces of at most kPiece, so each length fits
    // zlib's uInt.
    for (std::size_t at = 0; at < data.size(); at += kPiece) {
        std::size_t length = std::min(kPiece, data.size() - at);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data() + at), static_cast<uInt>(length));
    }
    return static_cast<std::uint32_t>(crc);
}

class Deflater {
public:
    Deflater() {
        // Negative window bits ask zlib for raw deflate data with no header or checksum of its
        // own, which is what zip entries hold.
        if (deflateInit2(&stream, kZipDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::runtime_error("zlib could not start deflating");
        }
    }
    ~Deflater() { deflateEnd(&stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::string deflateAll(const std::string& data) {
        std::string out;
        char buffer[1 << 16];
        std::size_t at = 0;
        int result = Z_OK;
        // Empty input still makes one pass, with Z_FINISH, so it yields a valid empty stream.
        while (result != Z_STREAM_END) {
            std::size_t length = std::min(kPiece, data.size() - at);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
            stream.avail_in = static_cast<uInt>(length);
            int flush = at + length == data.size() ? Z_FINISH : Z_NO_FLUSH;
            do {
                stream.next_out = reinterpret_cast<Bytef*>(buffer);
                stream.avail_out = sizeof buffer;
                result = deflate(&stream, flush);
                if (result == Z_STREAM_ERROR) {
                    throw std::runtime_error("zlib could not deflate");
                }
                out.append(buffer, sizeof buffer - stream.avail_out);
            } while (stream.avail_out == 0);
            at += length;
        }
        return out;
    }

private:
    z_stream stream = {};
};

std::uint32_t checked32(std::uint64_t value) {
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("zip archive larger than 4 GiB");
    }
    return static_cast<std::uint32_t>(value);
}

// The fields the local header and the directory entry share, from the
// version needed on.
void putCommonFields(std::string& out, const ZipRecord& record) {
    put16(out, kVersion);
    put16(out, 0); // flags: sizes and CRC are in the header, the name in the system's code page
    put16(out, static_cast<std::uint16_t>(record.method));
    put16(out, record.dosDateTime & 0xFFFF);
    put16(out, record.dosDateTime >> 16);
    put32(out, record.crc);
    put32(out, checked32(record.data.size()));
    put32(out, checked32(record.size));
    put16(out, static_cast<std::uint32_t>(record.name.size()));
    put16(out, 0); // no extra field
}

// Days since 1970-01-01 as a date of the proleptic Gregorian calendar.
void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
    // For days 0 this gives era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and shiftedMonth
    // 10, which is 1970-01-01.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153; // March is 0
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

} // namespace

ZipRecord zipRecord(std::string name, const std::string& data, std::uint32_t dosDateTime, ZipMethod method) {
    ZipRecord record;
    record.name = std::move(name);
    record.dosDateTime = dosDateTime;
    record.method = method;
    record.crc = crcOf(data);
    record.size = data.size();
    // A new Deflater per record, since the stream is never reset after it ends.
    record.data = method == ZipMethod::Deflated ? Deflater().deflateAll(data) : data;
    return record;
}

std::string zipArchive(const std::vector<ZipRecord>& records) {
    if (records.size() > 0xFFFF) {
        throw std::length_error("zip archive of more than 65535 entries");
    }
    std::string archive;
    std::string directory;
    for (const ZipRecord& record : records) {
        if (record.name.size() > 0xFFFF) {
            throw std::length_error("zip entry name longer than 65535 bytes");
        }
        std::uint32_t offset = checked32(archive.size());
        put32(archive, kLocalHeader);
        putCommonFields(archive, record);
        archive += record.name;
        archive += record.data;

        put32(directory, kDirectoryHeader);
        put16(directory, kVersion); // made by
        putCommonFields(directory, record);
        put16(directory, 0); // no comment
        put16(directory, 0); // first disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += record.name;
    }
    std::uint32_t directoryOffset = checked32(archive.size());
    archive += directory;
    // The result is unused: this throws only when the archive and directory together pass 32 bits,
    // before the end record is added.
    checked32(archive.size());
    put32(archive, kDirectoryEnd);
    put16(archive, 0); // this disk
    put16(archive, 0); // the directory's disk
    // The same count twice, entries on this disk and in all, as the archive is one disk.
    put16(archive, static_cast<std::uint32_t>(records.size()));
    put16(archive, static_cast<std::uint32_t>(records.size()));
    put32(archive, checked32(directory.size()));
    put32(archive, directoryOffset);
    put16(archive, 0); // no comment
    return archive;
}

std::uint32_t dosDateTime(int year, int month, int day, int hour, int minute, int second) {
    // Only the year is clamped; month, day and time must already be in range, as they are packed
    // as given.
    if (year < 1980) {
        return kFirstDosTime;
    }
    if (year > 2107) {
        return kLastDosTime;
    }
    std::uint32_t date = static_cast<std::uint32_t>((year - 1980) << 9 | month << 5 | day);
    // Seconds are stored halved, so 59 reads back as 58.
    std::uint32_t time = static_cast<std::uint32_t>(hour << 11 | minute << 5 | second / 2);
    return date << 16 | time;
}

std::uint32_t dosDateTimeOfUtc(std::int64_t secondsSince1970) {
    constexpr std::int64_t kDay = 86400;
    std::int64_t days = secondsSince1970 / kDay;
    std::int64_t secondOfDay = secondsSince1970 % kDay;
    // Division truncates toward zero, so a time before 1970 leaves a negative remainder, which
    // moves into the day before: -1 gives days -1 and secondOfDay 86399.
    if (secondOfDay < 0) {
        secondOfDay += kDay;
        --days;
    }
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(days, year, month, day);
    // The clamp keeps the cast to int in range, and 1979 and 2108 still fall to dosDateTime's own
    // limits.
    int clampedYear = static_cast<int>(std::clamp<std::int64_t>(year, 1979, 2108));
    return dosDateTime(clampedYear, month, day, static_cast<int>(secondOfDay / 3600),
                       static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
}

std::string dosDateTimeText(std::uint32_t dosDateTime) {
    unsigned date = dosDateTime >> 16;
    unsigned time = dosDateTime & 0xFFFF;
    char text[32];
    // Reverses dosDateTime's packing: kFirstDosTime prints as 1980-01-01 00:00:00.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", 1980 + (date >> 9), (date >> 5) & 15, date & 31,
                  time >> 11, (time >> 5) & 63, (time & 31) * 2);
    return text;
}
