/*
 * Reads single entries of an in-memory archive into a sink, and lists its entries. exampleArchive
 * builds the archive with zipBytes and MemoryZip opens it. Each test locates an entry by name,
 * then readCurrentEntry streams it through the fixture's buffer into a StringSink, which records
 * the bytes and the threads that wrote them. The reading tests run once for each buffer size given
 * at the end. They check each reading's outcome, status, written size and declared size against
 * the data the entry was built from.
 */
#include "base/archive/ZipEntryReading.h"
#include "base/archive/ArchiveListing.h"

#include "helpers/MemoryZip.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Keeps the bytes it is given and the set of threads that wrote them. With refuseAfter set, a
// write that would take the total beyond the limit is refused whole, so bytes never grows past it:
// with a limit of 5000 and 4096 bytes kept, a second write of 4096 is refused and 4096 stay.
struct StringSink : EntrySink {
    bool write(const char* data, std::size_t size) override {
        if (refuseAfter && bytes.size() + size > *refuseAfter) {
            return false;
        }
        bytes.append(data, size);
        writers.insert(std::this_thread::get_id());
        return true;
    }
    std::string bytes;
    // Null means no limit; the tests point it at a limit that lives as long as the sink.
    const std::size_t* refuseAfter = nullptr;
    std::set<std::thread::id> writers;
};

const std::string kLong(100000, 'T');

// Larger than any buffer that carries an entry, and not all alike.
std::string bigData() {
    std::string data;
    // Grows until just over 1 MiB, so the size is no multiple of the buffers; the wrapping product
    // scatters the numbers so that lines differ.
    for (std::uint32_t i = 0; data.size() < 1024 * 1024 + 17; ++i) {
        data += "line " + std::to_string(i * 2654435761u % 100003) + " of a large entry\r\n";
    }
    return data;
}
const std::string kBig = bigData();

// After the time, false stores an entry instead of deflating it, true marks a CRC that does not
// match the data, and the last number cuts that many bytes off the end: short-stored.txt declares
// 12 bytes and gives 7.
std::string exampleArchive() {
    const std::uint16_t date = ZipEntry::dosDate(2010, 6, 1);
    const std::uint16_t time = ZipEntry::dosTime(12, 0, 0);
    return zipBytes({
        {"readme.txt", "Read me first.\r\n"},
        {"bin/tool.exe", kLong},
        {"stored.txt", "stored bytes", date, time, false},
        {"empty.txt", ""},
        {"wrong-crc.txt", "new content", date, time, true, true},
        {"short-stored.txt", "stored bytes", date, time, false, false, 5},
        {"short-deflated.txt", kLong, date, time, true, false, 40},
        {"big.bin", kBig},
        {"big-stored.bin", kBig, date, time, false},
        {"big-wrong-crc.bin", kBig, date, time, true, true},
        {"big-short-stored.bin", kBig, date, time, false, false, 5},
        {"big-short-deflated.bin", kBig, date, time, true, false, 40},
    });
}

// Each test runs with a buffer too small for the inflater of our own (the
// archive reader inflates through zlib then) and with one large enough.
class ZipEntryReadingTest : public ::testing::TestWithParam<std::size_t> {
protected:
    // A failed look-up is reported, yet the reading still goes ahead on whatever entry is current.
    EntryReading read(const char* name, StringSink& sink) {
        EXPECT_EQ(locateEntry(zip.reader(), name), 0) << name;
        return readCurrentEntry(zip.reader(), sink, buffer.data(), buffer.size());
    }

    MemoryZip zip{exampleArchive()};
    std::vector<char> buffer = std::vector<char>(GetParam());
};

} // namespace

TEST_P(ZipEntryReadingTest, WholeEntriesComeOutAsStored) {
    ASSERT_NE(zip.reader(), nullptr);
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"readme.txt", "Read me first.\r\n"},
        {"bin/tool.exe", kLong},
        {"stored.txt", "stored bytes"},
        {"empty.txt", ""},
        {"big.bin", kBig},
        {"big-stored.bin", kBig},
    };
    for (const auto& c : cases) {
        StringSink sink;
        EntryReading reading = read(c.name, sink);
        EXPECT_EQ(reading.outcome, EntryReading::Whole) << c.name;
        EXPECT_EQ(reading.status, 0) << c.name;
        EXPECT_EQ(sink.bytes, c.data) << c.name;
        EXPECT_EQ(reading.written, c.data.size()) << c.name;
        EXPECT_EQ(reading.declaredSize, c.data.size()) << c.name;
        // Every byte is written on the caller's thread.
        EXPECT_EQ(sink.writers,
                  c.data.empty() ? std::set<std::thread::id>{} : std::set<std::thread::id>{std::this_thread::get_id()})
            << c.name;
    }
    // The date fills the upper 16 bits and the time the lower 16.
    StringSink sink;
    EXPECT_EQ(read("stored.txt", sink).dosDateTime,
              (std::uint32_t{ZipEntry::dosDate(2010, 6, 1)} << 16) | ZipEntry::dosTime(12, 0, 0));
}

TEST_P(ZipEntryReadingTest, EntriesThatEndEarlyOrDifferFromTheirCrcAreDamaged) {
    for (const char* name : {"wrong-crc.txt", "short-stored.txt", "short-deflated.txt", "big-wrong-crc.bin",
                             "big-short-stored.bin", "big-short-deflated.bin"}) {
        StringSink sink;
        EntryReading reading = read(name, sink);
        EXPECT_EQ(reading.outcome, EntryReading::Damaged) << name;
        EXPECT_NE(reading.status, 0) << name;
    }
    // Reading stops where the stored bytes end: 12 declared, 5 cut off, 7 written.
    StringSink sink;
    EntryReading shortStored = read("short-stored.txt", sink);
    EXPECT_EQ(shortStored.declaredSize, 12u);
    EXPECT_EQ(shortStored.written, 7u);
}

TEST_P(ZipEntryReadingTest, ASinkThatRefusesEndsTheReading) {
    const struct {
        const char* name;
        std::size_t limit;
    } cases[] = {{"bin/tool.exe", 5000}, {"big.bin", 5000}, {"big.bin", kBig.size() - 1}, {"big-stored.bin", 1 << 20}};
    for (const auto& c : cases) {
        StringSink sink;
        sink.refuseAfter = &c.limit;
        EntryReading reading = read(c.name, sink);
        EXPECT_EQ(reading.outcome, EntryReading::SinkFailed) << c.name << " " << c.limit;
        EXPECT_EQ(reading.status, -1) << c.name;
        EXPECT_LE(sink.bytes.size(), c.limit) << "nothing is written after the refusal";
        // The reader is usable again afterwards.
        StringSink next;
        EXPECT_EQ(read("readme.txt", next).outcome, EntryReading::Whole);
    }
}

TEST_P(ZipEntryReadingTest, NamesMatchWithoutRegardToCaseButSlashesDiffer) {
    EXPECT_EQ(locateEntry(zip.reader(), "README.TXT"), 0);
    EXPECT_EQ(locateEntry(zip.reader(), "BIN/Tool.exe"), 0);
    // A backslash is a different character here, not a separator.
    EXPECT_NE(locateEntry(zip.reader(), "bin\\tool.exe"), 0);
    EXPECT_NE(locateEntry(zip.reader(), "missing.txt"), 0);
}

// Each TEST_P above runs once for each of these buffer sizes.
INSTANTIATE_TEST_SUITE_P(Buffers, ZipEntryReadingTest, ::testing::Values(4096, kInflatingBufferSize, 256 * 1024));

TEST(MemoryZip, BytesThatAreNoArchiveOpenNothing) {
    // Empty bytes, a bare signature, and an archive cut off before its central directory at the
    // end.
    for (const std::string& bytes : {std::string(), std::string("PK"), exampleArchive().substr(0, 100)}) {
        MemoryZip zip(bytes);
        EXPECT_EQ(zip.reader(), nullptr) << bytes.size();
    }
}

TEST(ArchiveListing, EntriesWithTheirSizesTimesAndCrcsInDirectoryOrder) {
    const std::uint16_t date = ZipEntry::dosDate(2010, 6, 1);
    const std::uint16_t time = ZipEntry::dosTime(12, 0, 0);
    // Directory order is the order written, not sorted, so b.txt comes before a/c.txt.
    MemoryZip zip(zipBytes({{"b.txt", "bee", date, time}, {"a/c.txt", std::string(5000, 'c'), date, time, false}}));
    std::vector<ArchiveEntryInfo> entries = listEntries(zip.reader());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "b.txt");
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_EQ(entries[0].dosDateTime, (std::uint32_t{date} << 16) | time);
    EXPECT_EQ(entries[0].crc, 0x9140CC69u); // crc32("bee")
    EXPECT_EQ(entries[1].name, "a/c.txt");
    EXPECT_EQ(entries[1].size, 5000u);
    EXPECT_EQ(entries[1].compressedSize, 5000u); // stored
    // A path that cannot be opened gives an empty optional rather than an empty list.
    EXPECT_FALSE(listArchive("/no/such/archive.zip"));
}
