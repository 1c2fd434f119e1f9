#include "base/archive/ArchiveEntryIndex.h"
#include "base/archive/ZipEntryReading.h"

#include "helpers/MemoryZip.h"
#include "helpers/StringSink.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the current entry of the reader holds, or a mark when there is none.
std::string currentContent(void* reader) {
    StringSink sink;
    char buffer[512];
    EntryReading reading = readCurrentEntry(reader, sink, buffer, sizeof buffer);
    return reading.outcome == EntryReading::Whole ? sink.bytes : "<unreadable>";
}

const std::string kLongName = std::string(300, 'n') + ".txt";

std::string namesArchive() {
    return zipBytes({
        {"readme.txt", "first readme"},
        {"bin/tool.exe", "tool"},
        {"README.TXT", "second readme, same name in other case"},
        {"bin\\tool.exe", "backslash tool"},
        {"dup.txt", "first dup"},
        {"dup.txt", "second dup"},
        {"caf\xc3\xa9.txt", "lower e acute"},
        {"CAF\xc3\x89.TXT", "upper E acute: only ASCII letters fold"},
        {"[]^_`{}.txt", "punctuation around the letters"},
        {kLongName, "a name longer than any that can be searched"},
        {"a/b/c/d.txt", "deep"},
        {"", "empty name"},
    });
}

} // namespace

// The index must answer every search exactly as the reader's own walk does:
// the status, and which entry becomes the current one.
TEST(ArchiveEntryIndex, FindsWhatTheReadersOwnSearchFinds) {
    const std::vector<std::string> searches = {
        "readme.txt",
        "README.TXT",
        "ReadMe.Txt",
        "bin/tool.exe",
        "BIN/TOOL.EXE",
        "bin\\tool.exe",
        "BIN\\Tool.exe",
        "dup.txt",
        "DUP.TXT",
        "caf\xc3\xa9.txt",
        "CAF\xc3\xa9.TXT",
        "caf\xc3\x89.txt",
        "[]^_`{}.TXT",
        "{}^_`[].txt",
        "a/b/c/d.txt",
        "A/B/C/D.TXT",
        "a/b/c/d.txt ",
        "a/b/c",
        "missing.txt",
        "",
        kLongName,
        kLongName.substr(0, 255),
        std::string(255, 'x'),
        std::string(256, 'x'),
    };
    MemoryZip walked(namesArchive());
    MemoryZip indexed(namesArchive());
    ASSERT_NE(walked.reader(), nullptr);
    ArchiveEntryIndex index(indexed.reader());
    for (const std::string& name : searches) {
        // A search that fails leaves the entry found before it current.
        ASSERT_EQ(locateEntry(walked.reader(), "a/b/c/d.txt"), 0);
        ASSERT_EQ(index.locate(indexed.reader(), "a/b/c/d.txt"), 0);
        int expected = locateEntry(walked.reader(), name.c_str());
        EXPECT_EQ(index.locate(indexed.reader(), name.c_str()), expected) << name;
        EXPECT_EQ(currentContent(indexed.reader()), currentContent(walked.reader())) << name;
    }
}

// The reader's own search cannot start again once a walk has ended on a
// damaged directory record: every later search fails, also for entries in
// front of the damage. The index keeps to that.
TEST(ArchiveEntryIndex, ASearchThatEndsOnADamagedRecordEndsEveryLaterOneAsTheReadersDoes) {
    std::string bytes = zipBytes({{"first.txt", "first"}, {"second.txt", "second"}, {"third.txt", "third"}});
    const std::string::size_type directory = bytes.find("PK\x01\x02");
    const std::string::size_type second = bytes.find("PK\x01\x02", directory + 4);
    ASSERT_NE(second, std::string::npos);
    bytes[second + 2] = 'X';
    const std::vector<std::string> searches = {"first.txt", "SECOND.TXT", "first.txt", "missing", "first.txt"};

    MemoryZip walked(bytes);
    MemoryZip indexed(bytes);
    ASSERT_NE(walked.reader(), nullptr);
    ArchiveEntryIndex index(indexed.reader());
    std::vector<int> walkedResults, indexedResults;
    for (const std::string& name : searches) {
        walkedResults.push_back(locateEntry(walked.reader(), name.c_str()));
        indexedResults.push_back(index.locate(indexed.reader(), name.c_str()));
    }
    EXPECT_EQ(indexedResults, walkedResults);
    EXPECT_EQ(walkedResults.front(), 0);
    EXPECT_NE(walkedResults.back(), 0);
}

TEST(ArchiveEntryIndex, KeysFoldOnlyAsciiLetters) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"readme.txt", "README.TXT"},
        {"Bin/Tool.Exe", "BIN/TOOL.EXE"},
        {"az@[`{AZ", "AZ@[`{AZ"},
        {"caf\xc3\xa9", "CAF\xc3\xa9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArchiveEntryIndex::key(c.name), c.key) << c.name;
    }
}
