#include "base/archive/ArchiveEntryIndex.h"
#include "base/archive/ArchiveFile.h"
#include "base/archive/ArchiveListing.h"
#include "base/archive/ZipEntryReading.h"

#include "helpers/StringSink.h"
#include "helpers/Zip64Writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

// Archives with the 64-bit extension, on the disk and read through the file
// functions the programs open their archives with.
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;

using OpenedArchive = std::unique_ptr<void, int (*)(unzFile)>;

OpenedArchive open(const std::string& path) {
    return OpenedArchive(openArchiveFile(path), unzClose);
}

// Counts the bytes and keeps none of them.
struct CountingSink : EntrySink {
    bool write(const char*, std::size_t size) override {
        written += size;
        return true;
    }
    std::uint64_t written = 0;
};

// The current entry's bytes when it reads whole, a mark when it does not.
std::string currentContent(void* reader) {
    StringSink sink;
    char buffer[4096];
    EntryReading reading = readCurrentEntry(reader, sink, buffer, sizeof buffer);
    return reading.outcome == EntryReading::Whole ? sink.bytes : "<not whole>";
}

class Zip64ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        folder = fs::temp_directory_path() / ("zip64-archive-" + std::to_string(seed()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const char* name) const { return (folder / name).string(); }

    fs::path folder;
};

} // namespace

// Sizes and offsets that fit in 32 bits, given in the 64-bit fields all the
// same, as a writer that streams does: a reader that misses those fields
// sees sizes of 4 GiB - 1 and reads nothing.
TEST_F(Zip64ArchiveTest, ValuesInThe64BitFieldsAreRead) {
    const std::vector<Zip64Entry> entries = {
        {"deflated.txt", "deflated, sizes and offset in the 64-bit field", 0, true, 0, true},
        {"stored.bin", "stored, then zeros", 16, false, 0, true},
        {"empty.txt", "", 0, true, 0, true},
        {"plain.txt", "32-bit fields only, beside them", 0, true, 0, false},
    };
    Zip64Archive written = writeZip64(path("forced.zip"), entries);

    std::optional<std::vector<ArchiveEntryInfo>> listed = listArchive(path("forced.zip"));
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), entries.size());
    OpenedArchive zip = open(path("forced.zip"));
    ASSERT_TRUE(zip);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Zip64Entry& entry = entries[i];
        const ArchiveEntryInfo& info = (*listed)[i];
        EXPECT_EQ(info.name, entry.name);
        EXPECT_EQ(info.size, entry.data.size() + entry.zeros) << entry.name;
        EXPECT_EQ(info.compressedSize, written.entries[i].compressedSize) << entry.name;
        EXPECT_EQ(info.crc, written.entries[i].crc) << entry.name;
        ASSERT_EQ(locateEntry(zip.get(), entry.name.c_str()), 0) << entry.name;
        EXPECT_EQ(currentContent(zip.get()), entry.data + std::string(entry.zeros, '\0')) << entry.name;
    }
}

// An archive of more than 4 GiB that takes a few kilobytes of the disk: the
// second entry starts beyond 4 GiB and the directory lies after it, so every
// offset of that entry and of the directory needs more than 32 bits, the
// positions the name index keeps among them.
TEST_F(Zip64ArchiveTest, EntriesAndTheDirectoryBeyond4GiBAreFound) {
    const std::vector<Zip64Entry> entries = {
        {"first.txt", "at the start"},
        {"far/away.txt", "beyond 4 GiB", 0, true, k4GiB},
        {"last.txt", "stored after it", 0, false},
    };
    Zip64Archive written = writeZip64(path("far.zip"), entries);
    ASSERT_GT(written.entries[1].offset, k4GiB);
    ASSERT_GT(written.directoryOffset, k4GiB);

    std::optional<std::vector<ArchiveEntryInfo>> listed = listArchive(path("far.zip"));
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 3u);
    EXPECT_EQ((*listed)[1].name, "far/away.txt");
    EXPECT_EQ((*listed)[2].size, 15u);

    OpenedArchive zip = open(path("far.zip"));
    ASSERT_TRUE(zip);
    ArchiveEntryIndex index(zip.get());
    // From the last to the first, so that every look-up moves the reader.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        ASSERT_EQ(index.locate(zip.get(), entry->name.c_str()), 0) << entry->name;
        EXPECT_EQ(currentContent(zip.get()), entry->data) << entry->name;
    }
}

// 4.5 GiB of zeros, deflated to some 20 MB: the listing shows the
// whole size, and reading gives every byte with the CRC checked. Entries
// around it are listed and read as ever.
TEST_F(Zip64ArchiveTest, AnEntryOf4Point5GiBIsListedAndReadWhole) {
    constexpr std::uint64_t kSize = 4831838208; // 4.5 GiB
    Zip64Archive written =
        writeZip64(path("big.zip"), {{"before.txt", "before"}, {"zeros.bin", "", kSize}, {"after.txt", "after"}});

    std::optional<std::vector<ArchiveEntryInfo>> listed = listArchive(path("big.zip"));
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 3u);
    const ArchiveEntryInfo& big = (*listed)[1];
    EXPECT_EQ(big.name, "zeros.bin");
    EXPECT_EQ(big.size, kSize);
    EXPECT_EQ(big.compressedSize, written.entries[1].compressedSize);
    EXPECT_EQ(big.crc, written.entries[1].crc);

    OpenedArchive zip = open(path("big.zip"));
    ASSERT_TRUE(zip);
    ASSERT_EQ(locateEntry(zip.get(), "zeros.bin"), 0);
    CountingSink sink;
    std::vector<char> buffer(256 * 1024);
    EntryReading reading = readCurrentEntry(zip.get(), sink, buffer.data(), buffer.size());
    EXPECT_EQ(reading.outcome, EntryReading::Whole);
    EXPECT_EQ(reading.status, 0);
    EXPECT_EQ(reading.declaredSize, kSize);
    EXPECT_EQ(reading.written, kSize);
    EXPECT_EQ(sink.written, kSize);

    ASSERT_EQ(locateEntry(zip.get(), "after.txt"), 0);
    EXPECT_EQ(currentContent(zip.get()), "after");
}
