/*
 * Tests the zip writer by building archives in memory with zipRecord and zipArchive, then reading
 * them back through the listing and entry-reading code setup uses. The inputs mix deflated and
 * stored entries, names with either slash, an empty entry, and times at the edges of the DOS
 * range. Other tests pin one stored archive byte for byte, check how dosDateTime and
 * dosDateTimeOfUtc clamp, and check the entry count and name length an archive without its large
 * extension can hold.
 */
#include "setupkit/packing/ZipWriting.h"
#include "base/archive/ArchiveListing.h"
#include "base/archive/ZipEntryReading.h"

#include "helpers/MemoryZip.h"
#include "helpers/StringSink.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Bytes deflate cannot shrink: what a compiled program mostly looks like to it.
std::string noise(std::size_t size) {
    // Each byte is the top eight bits of one step of a linear congruential generator from a fixed
    // seed. The noise, and every archive built from it, is therefore the same on each run.
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

const std::uint32_t kMarch2002 = dosDateTime(2002, 3, 4, 10, 20, 30);

struct Input {
    const char* name;
    std::string data;
    std::uint32_t dosDateTime;
    ZipMethod method;
};

// Built once on first call and shared, so every test and both archiveOf calls see the same inputs
// in the same order.
const std::vector<Input>& inputs() {
    static const std::vector<Input> all = {
        {"readme.txt", "Read me first.\r\n", kMarch2002, ZipMethod::Deflated},
        {"bin/tool.exe", std::string(300000, 'T') + noise(70000), dosDateTime(2024, 2, 29, 23, 59, 59),
         ZipMethod::Deflated},
        {"bin\\setup.dll", noise(5000), dosDateTime(1980, 1, 1, 0, 0, 0), ZipMethod::Deflated},
        {"empty.txt", "", dosDateTime(2107, 12, 31, 23, 59, 58), ZipMethod::Deflated},
        {"Stored.txt", "stored\0bytes"s, kMarch2002, ZipMethod::Stored},
    };
    return all;
}

// Records keep input order, which the listing test relies on to match entries by index.
std::string archiveOf(const std::vector<Input>& entries) {
    std::vector<ZipRecord> records;
    for (const Input& input : entries) {
        records.push_back(zipRecord(input.name, input.data, input.dosDateTime, input.method));
    }
    return zipArchive(records);
}

} // namespace

TEST(ZipWriting, EntriesComeBackWholeWithTheirNamesSizesAndTimesInOrder) {
    MemoryZip zip(archiveOf(inputs()));
    ASSERT_NE(zip.reader(), nullptr);
    std::vector<ArchiveEntryInfo> listed = listEntries(zip.reader());
    ASSERT_EQ(listed.size(), inputs().size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const Input& input = inputs()[i];
        EXPECT_EQ(listed[i].name, input.name);
        EXPECT_EQ(listed[i].size, input.data.size()) << input.name;
        EXPECT_EQ(listed[i].dosDateTime, input.dosDateTime) << input.name;

        // Found as setup finds it, and read through the very same code.
        ASSERT_EQ(locateEntry(zip.reader(), input.name), 0) << input.name;
        StringSink sink;
        char buffer[4096];
        // The 4096-byte buffer is far smaller than the 370000-byte tool entry, so that entry
        // cannot reach the sink in one buffer.
        EntryReading reading = readCurrentEntry(zip.reader(), sink, buffer, sizeof buffer);
        EXPECT_EQ(reading.outcome, EntryReading::Whole) << input.name;
        EXPECT_EQ(reading.dosDateTime, input.dosDateTime) << input.name;
        EXPECT_TRUE(sink.bytes == input.data) << input.name;
    }
    EXPECT_LT(listed[1].compressedSize, 75000u); // the run of T's is deflated
    // The stored entry is written as is, so its compressed size equals its size.
    EXPECT_EQ(listed[4].compressedSize, listed[4].size);
}

TEST(ZipWriting, TheSameEntriesGiveTheSameBytes) {
    // Two builds from the same inputs must match byte for byte.
    EXPECT_TRUE(archiveOf(inputs()) == archiveOf(inputs()));

    // Every field of one stored entry: nothing of the writing machine, no
    // extra field, no comment.
    const std::string expected =
        "PK\x03\x04"
        "\x14\x00"         // version needed: 2.0
        "\x00\x00"         // flags
        "\x00\x00"         // stored
        "\x8F\x52\x64\x2C" // 10:20:30, 2002-03-04
        "\xAC\x2A\x93\xD8" // CRC
        "\x02\x00\x00\x00\x02\x00\x00\x00"
        "\x05\x00\x00\x00" // name length, no extra field
        "a.txt"
        "hi"
        "PK\x01\x02"
        "\x14\x00\x14\x00\x00\x00\x00\x00\x8F\x52\x64\x2C\xAC\x2A\x93\xD8\x02\x00\x00\x00\x02\x00\x00\x00\x05\x00"
        "\x00\x00"         // no extra field
        "\x00\x00"         // no comment
        "\x00\x00\x00\x00" // disk, internal attributes
        "\x00\x00\x00\x00" // external attributes
        "\x00\x00\x00\x00" // offset of the local header
        "a.txt"
        "PK\x05\x06"
        "\x00\x00\x00\x00\x01\x00\x01\x00"
        "\x33\x00\x00\x00" // directory size
        "\x25\x00\x00\x00" // directory offset
        "\x00\x00"s;       // no comment
    // The expected bytes are one local header followed by its data, one central directory record
    // pointing at offset 0, and the end record counting one entry.
    EXPECT_TRUE(zipArchive({zipRecord("a.txt", "hi", kMarch2002, ZipMethod::Stored)}) == expected);
}

TEST(ZipWriting, DosTimesOfCalendarTimes) {
    // Cases come in pairs, and the second of each must give the same value as the first. Odd
    // seconds drop to the even second below, and dates outside 1980 to 2107 clamp to the nearest
    // end.
    const struct {
        int year, month, day, hour, minute, second;
        std::uint32_t expected;
    } cases[] = {
        {2002, 3, 4, 10, 20, 30, 0x2C64528F},   {2002, 3, 4, 10, 20, 31, 0x2C64528F},   // odd seconds round down
        {1980, 1, 1, 0, 0, 0, 0x00210000},      {1979, 12, 31, 23, 59, 59, 0x00210000}, // before DOS time began
        {2107, 12, 31, 23, 59, 59, 0xFF9FBF7D}, {2108, 1, 1, 0, 0, 0, 0xFF9FBF7D},      // after it ends
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dosDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), c.expected)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST(ZipWriting, DosTimesOfMomentsOnTheUtcClock) {
    // Seconds since 1970 on the UTC clock. The leap days of 2000 and 2024 convert exactly. Values
    // before 1980, including 0, -1 and INT64_MIN, clamp to its start. Values past 2107, up to
    // INT64_MAX, clamp to its last even second.
    const struct {
        std::int64_t seconds;
        std::uint32_t expected;
    } cases[] = {
        {315532800, dosDateTime(1980, 1, 1, 0, 0, 0)},
        {1700000000, dosDateTime(2023, 11, 14, 22, 13, 20)},
        {1709208001, dosDateTime(2024, 2, 29, 12, 0, 1)},
        {951782400, dosDateTime(2000, 2, 29, 0, 0, 0)},
        {4354819199, dosDateTime(2107, 12, 31, 23, 59, 58)},
        {0, dosDateTime(1980, 1, 1, 0, 0, 0)},
        {-1, dosDateTime(1980, 1, 1, 0, 0, 0)},
        {4354819200, dosDateTime(2107, 12, 31, 23, 59, 58)},
        {INT64_MAX, dosDateTime(2107, 12, 31, 23, 59, 58)},
        {INT64_MIN, dosDateTime(1980, 1, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dosDateTimeOfUtc(c.seconds), c.expected) << c.seconds;
    }
}

TEST(ZipWriting, WhatAnArchiveWithoutItsLargeExtensionCannotHold) {
    // Without the large extension, the entry count and name length are 16-bit fields. So 65536
    // entries or a 65536-character name must throw length_error, while 65535 entries still fit.
    std::vector<ZipRecord> tooMany(65536, zipRecord("e", "", kMarch2002, ZipMethod::Stored));
    EXPECT_THROW(zipArchive(tooMany), std::length_error);
    tooMany.pop_back();
    EXPECT_NO_THROW(zipArchive(tooMany));
    EXPECT_THROW(zipArchive({zipRecord(std::string(65536, 'n'), "", kMarch2002)}), std::length_error);
}
