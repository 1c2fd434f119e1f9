/*
 * Checks Archive over a zip written in SetUp that holds compressed, stored, empty, large, damaged
 * and short entries. Every extraction first calls locate to choose the entry, then calls extractAs
 * to write a new file under its own name, or extractInto to write a temporary file that moveOver
 * puts over an existing one. The extract helper picks between these the way an installation does.
 * After calls, status is checked for 0 on success and for a nonzero value, or -1 in several cases,
 * on failure. Further tests cover entry times on written files, a stop event that cuts a large
 * extraction, and reopening, missing or broken archives.
 */
#include "setup/handlers/Archive.h"
#include "base/system/UniqueHandle.h"

#include "base/system/WideText.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// The three entries given a date and time carry 4 March 2002, 10:20:30, which the time tests read
// back. The last ZipEntry fields make damaged.txt and short.txt entries that no extraction may
// complete.
class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeZip(temp / "setup.zip", {
                                         {"readme.txt", "Read me first.\r\n"},
                                         {"bin/tool.exe", std::string(100000, 'T')},
                                         {"empty.txt", ""},
                                         {"stored.txt", "stored bytes", ZipEntry::dosDate(2002, 3, 4),
                                          ZipEntry::dosTime(10, 20, 30), false},
                                         {"damaged.txt", "new content", ZipEntry::dosDate(2002, 3, 4),
                                          ZipEntry::dosTime(10, 20, 30), true, true},
                                         {"short.txt", "stored bytes", ZipEntry::dosDate(2002, 3, 4),
                                          ZipEntry::dosTime(10, 20, 30), false, false, 5},
                                     });
        // A failed open stops the test here, before any test body runs.
        ASSERT_TRUE(archive.open(temp / "setup.zip"));
    }

    // As the installation does: a file that replaces one is written in a
    // new file beside it, flushed, then put in its place; a new one is
    // written under its own name.
    bool extract(const std::string& entry, const std::string& target) {
        // locate chooses the entry that the next extraction writes, so it must come before each
        // extraction.
        if (!archive.locate(entry)) {
            return false;
        }
        // A target that does not exist yet is written under its own name. The result is true only
        // when a file was made.
        if (GetFileAttributesW(widen(target).c_str()) == INVALID_FILE_ATTRIBUTES) {
            std::optional<TemporaryFile> file = archive.extractAs(target);
            if (file) {
                file->keep();
            }
            return file.has_value();
        }
        // Takes everything before the last backslash, so "C:\t\a.txt" gives "C:\t".
        std::string folder = target.substr(0, target.rfind('\\'));
        std::optional<TemporaryFile> file = archive.extractInto(folder);
        // Success here needs a written temporary file and a moveOver that returns zero; a nonzero
        // result counts as failure.
        return file && !file->moveOver(target);
    }

    TempFolder temp;
    Archive archive;
};

// The entry's time is read as local time, so the stored UTC write time is converted back before
// its fields are compared.
SYSTEMTIME localWriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data);
    FILETIME local;
    FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    SYSTEMTIME time;
    FileTimeToSystemTime(&local, &time);
    return time;
}

} // namespace

TEST_F(ArchiveTest, ExtractsEntriesWithTheirContent) {
    EXPECT_TRUE(extract("readme.txt", temp / "readme.txt"));
    EXPECT_EQ(readFile(temp / "readme.txt"), "Read me first.\r\n");
    EXPECT_TRUE(extract("bin/tool.exe", temp / "tool.exe"));
    EXPECT_EQ(readFile(temp / "tool.exe"), std::string(100000, 'T'));
    EXPECT_TRUE(extract("stored.txt", temp / "stored.txt"));
    EXPECT_EQ(readFile(temp / "stored.txt"), "stored bytes");
    // Status 0 after extractions that all succeeded.
    EXPECT_EQ(archive.status(), 0);
}

TEST_F(ArchiveTest, NamesMatchWithoutRegardToCaseButSlashesDiffer) {
    EXPECT_TRUE(archive.locate("README.TXT"));
    EXPECT_TRUE(archive.locate("BIN/Tool.exe"));
    EXPECT_FALSE(archive.locate("bin\\tool.exe"));
    EXPECT_FALSE(archive.locate("missing.txt"));
    // A failed locate leaves a nonzero status.
    EXPECT_NE(archive.status(), 0);
}

// An entry with no bytes still gets the entry's date on the file it makes.
TEST_F(ArchiveTest, EmptyEntryMakesAnEmptyFileWithTheTimeStamp) {
    ASSERT_TRUE(extract("empty.txt", temp / "empty.txt"));
    EXPECT_EQ(readFile(temp / "empty.txt"), "");
    SYSTEMTIME time = localWriteTime(temp / "empty.txt");
    EXPECT_EQ(time.wYear, 2002);
    EXPECT_EQ(time.wMonth, 3);
    EXPECT_EQ(time.wDay, 4);
}

TEST_F(ArchiveTest, TheEntryTimeIsLocalCreationAndWriteTime) {
    ASSERT_TRUE(extract("readme.txt", temp / "readme.txt"));
    SYSTEMTIME time = localWriteTime(temp / "readme.txt");
    EXPECT_EQ(time.wHour, 10);
    EXPECT_EQ(time.wMinute, 20);
    EXPECT_EQ(time.wSecond, 30);

    WIN32_FILE_ATTRIBUTE_DATA data;
    GetFileAttributesExW(widen(temp / "readme.txt").c_str(), GetFileExInfoStandard, &data);
    // Creation and last-write times are both set from the entry, so they are equal.
    EXPECT_EQ(CompareFileTime(&data.ftCreationTime, &data.ftLastWriteTime), 0);
    // The last access is the moment of extraction, years after the stamp.
    EXPECT_GT(CompareFileTime(&data.ftLastAccessTime, &data.ftLastWriteTime), 0);
}

// Each target exists beforehand, so extract takes the path that writes beside it and moves over
// it. The move must never happen for a bad entry.
TEST_F(ArchiveTest, DamagedOrShortEntryLeavesTheEarlierFileUntouched) {
    for (const char* entry : {"damaged.txt", "short.txt"}) {
        writeFile(temp / entry, "earlier content");
        EXPECT_FALSE(extract(entry, temp / entry)) << entry;
        EXPECT_NE(archive.status(), 0) << entry;
        EXPECT_EQ(readFile(temp / entry), "earlier content") << entry;
    }
    // No temporary file stays behind.
    WIN32_FIND_DATAW found;
    // Temporary files begin with "~stp", and none may remain after the failed extractions.
    FindHandle search(FindFirstFileW(widen(temp / "~stp*").c_str(), &found));
    EXPECT_FALSE(search) << found.cFileName;
}

// A new file that cannot be written whole is not left behind; a name that
// is there already is never written under it.
TEST_F(ArchiveTest, AFileWrittenUnderItsOwnNameIsWholeOrGone) {
    // Goes straight to extractAs with no file there yet. A failed write must remove the file it
    // began.
    for (const char* entry : {"damaged.txt", "short.txt"}) {
        ASSERT_TRUE(archive.locate(entry));
        EXPECT_FALSE(archive.extractAs(temp / entry)) << entry;
        EXPECT_EQ(GetFileAttributesW(widen(temp / entry).c_str()), INVALID_FILE_ATTRIBUTES) << entry;
    }
    writeFile(temp / "there.txt", "someone's file");
    ASSERT_TRUE(archive.locate("readme.txt"));
    // An existing name is refused with status -1 and its bytes stay as they were.
    EXPECT_FALSE(archive.extractAs(temp / "there.txt"));
    EXPECT_EQ(archive.status(), -1);
    EXPECT_EQ(readFile(temp / "there.txt"), "someone's file");
}

// The missing folder fails both through extractAs, with status -1, and through extractInto.
TEST_F(ArchiveTest, UnwritableTargetFails) {
    EXPECT_FALSE(extract("readme.txt", temp / "missing\\readme.txt"));
    EXPECT_EQ(archive.status(), -1);
    EXPECT_FALSE(archive.extractInto(temp / "missing"));

    // Opened with no sharing, so the move over it fails. CREATE_ALWAYS left the file empty, which
    // is what must remain.
    FileHandle locked(
        CreateFileW(widen(temp / "locked.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_FALSE(extract("readme.txt", temp / "locked.txt"));
    locked.reset();
    EXPECT_EQ(readFile(temp / "locked.txt"), "");
}

// A stop asked for ends a large entry at its next buffer, not at its end:
// nothing is left of it, and the archive reads on once the stop is over.
TEST_F(ArchiveTest, AStopEndsALargeEntryAtItsNextBuffer) {
    // 64u << 20 is 67,108,864 zero bytes, more than one buffer.
    writeZip(temp / "large.zip", {{"large.bin", std::string(64u << 20, '\0')}});
    Archive large;
    ASSERT_TRUE(large.open(temp / "large.zip"));
    // A manual-reset event created already signalled, so the stop is in force from the first
    // buffer on.
    KernelHandle stop(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    large.setStopEvent(stop.get());
    ASSERT_TRUE(large.locate("large.bin"));
    EXPECT_FALSE(large.extractInto(temp.path()));
    WIN32_FIND_DATAW found;
    FindHandle left(FindFirstFileW(widen(temp / "~stp*").c_str(), &found));
    EXPECT_FALSE(left);

    // The event is cleared and the entry located again, and the same archive then extracts the
    // whole entry.
    ResetEvent(stop.get());
    ASSERT_TRUE(large.locate("large.bin"));
    std::optional<TemporaryFile> whole = large.extractInto(temp.path());
    ASSERT_TRUE(whole);
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExW(widen(whole->path()).c_str(), GetFileExInfoStandard, &data));
    // The low size word alone is enough, since 64 MiB is far below 4 GiB.
    EXPECT_EQ(data.nFileSizeLow, 64u << 20);
}

// Opening a second archive replaces the first one's entries.
TEST_F(ArchiveTest, OpenClosesTheArchiveBefore) {
    writeZip(temp / "other.zip", {{"other.txt", "other"}});
    ASSERT_TRUE(archive.open(temp / "other.zip"));
    EXPECT_FALSE(archive.locate("readme.txt"));
    EXPECT_TRUE(archive.locate("other.txt"));
    // The first archive is no longer held open.
    EXPECT_TRUE(DeleteFileW(widen(temp / "setup.zip").c_str()));
}

// A missing file sets status -1 and leaves the archive closed. Text that is not a zip does not
// open either.
TEST_F(ArchiveTest, MissingOrBrokenArchivesDoNotOpen) {
    Archive other;
    EXPECT_FALSE(other.open(temp / "missing.zip"));
    EXPECT_EQ(other.status(), -1);
    EXPECT_FALSE(other.isOpen());
    writeFile(temp / "text.zip", "not a zip archive");
    EXPECT_FALSE(other.open(temp / "text.zip"));
}
