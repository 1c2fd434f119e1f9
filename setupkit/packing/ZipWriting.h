#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How an entry's bytes are kept in an archive.
enum class ZipMethod : std::uint16_t {
    Stored = 0,
    Deflated = 8,
};

// The deflate level of every archive written here. Fixed, so that the same
// files always give the same bytes; the highest, as an archive is written
// once and read on every installation.
constexpr int kZipDeflateLevel = 9;

// One entry as the archive holds it, its data compressed already.
struct ZipRecord {
    std::string name;              // byte for byte as the reader looks it up
    std::uint32_t dosDateTime = 0; // DOS date in the high 16 bits, time in the low
    ZipMethod method = ZipMethod::Deflated;
    std::uint32_t crc = 0;  // of the uncompressed data
    std::uint64_t size = 0; // uncompressed
    std::string data;       // as stored
};

// The record of the bytes: their size and CRC, and the bytes deflated at
// kZipDeflateLevel (a raw stream, window and memory at zlib's defaults) or
// kept as they are.
ZipRecord zipRecord(std::string name, const std::string& data, std::uint32_t dosDateTime,
                    ZipMethod method = ZipMethod::Deflated);

// The archive of the records in the order given: for each a local header and
// its data, then the central directory and its end. Nothing in it depends on
// when, where or by whom it was written: no extra fields, no comments, no
// data descriptors, no attributes of the writing system, so the same records
// give the same bytes. Throws std::length_error for what an archive without
// the 64-bit extension cannot hold (more than 65535 entries, 4 GiB, a name
// longer than 65535 bytes).
std::string zipArchive(const std::vector<ZipRecord>& records);

// The DOS time stamp of a calendar time, as the archive stores it: seconds
// are kept in steps of two and an odd second is rounded down; a time before
// 1980 becomes the first DOS time (1980-01-01 00:00:00), one after 2107 the
// last (2107-12-31 23:59:58).
std::uint32_t dosDateTime(int year, int month, int day, int hour, int minute, int second);

// The DOS time stamp of a moment given in seconds since 1970-01-01 00:00:00
// UTC, read on the UTC clock.
std::uint32_t dosDateTimeOfUtc(std::int64_t secondsSince1970);

// A DOS time stamp as "YYYY-MM-DD hh:mm:ss".
std::string dosDateTimeText(std::uint32_t dosDateTime);
