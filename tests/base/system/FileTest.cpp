/*
 * Exercises File, which opens a file by folder and name or by full path in a chosen mode, then
 * reports its size and reads bytes into a caller's buffer. Each test makes real files in a
 * temporary folder and checks what open, size and read return, including closed files, short
 * reads, unknown modes and moved objects.
 */
#include "base/system/File.h"

#include "base/system/WideText.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Sizes the buffer from size() and trims it to the count read returned, so a short read yields
// only the bytes that arrived.
std::string readAll(File& file) {
    std::uint32_t size = 0;
    EXPECT_TRUE(file.size(size));
    std::string bytes(size, '\0');
    std::uint32_t got = 0;
    EXPECT_TRUE(file.read(bytes.data(), size, got));
    bytes.resize(got);
    return bytes;
}

} // namespace

TEST(File, JoinsFolderAndNameWithOneBackslash) {
    TempFolder temp;
    writeFile(temp / "a.txt", "alpha");

    // The same file is reached with and without a trailing backslash on the folder, so a doubled
    // separator must not break the open.
    for (const std::string& folder : {temp.path(), temp.path() + "\\"}) {
        File file;
        ASSERT_TRUE(file.open(folder.c_str(), "a.txt", File::ReadExisting)) << folder;
        EXPECT_EQ(readAll(file), "alpha");
    }
}

TEST(File, EmptyFolderOpensRelativeToTheCurrentFolder) {
    TempFolder temp;
    writeFile(temp / "a.txt", "relative");
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(widen(temp.path()).c_str()));

    File file;
    // The result is kept rather than asserted so the current folder is restored below even if the
    // open fails; an early return would leave it changed for later tests.
    bool opened = file.open("", "a.txt", File::ReadExisting);
    std::string text = opened ? readAll(file) : "";
    file.close();
    SetCurrentDirectoryW(previous);

    EXPECT_TRUE(opened);
    EXPECT_EQ(text, "relative");
}

TEST(File, UnknownModeClosesAndOpensNothing) {
    TempFolder temp;
    writeFile(temp / "a.txt", "alpha");
    File file;
    ASSERT_TRUE(file.open(temp / "a.txt", File::ReadExisting));

    // Values such as 4 and -1 name no mode: the open fails, and the file that was open before is
    // closed rather than kept.
    EXPECT_FALSE(file.open(temp / "a.txt", 4));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.open(temp / "a.txt", -1));
}

TEST(File, ClosedFileHasNoSizeAndReadsNothing) {
    File file;
    std::uint32_t size = 77;
    EXPECT_FALSE(file.size(size));
    EXPECT_EQ(size, 0u);

    char buffer[4];
    std::uint32_t got = 5;
    EXPECT_FALSE(file.read(buffer, sizeof(buffer), got));
    EXPECT_EQ(got, 0u);
}

TEST(File, ShortReadKeepsWhatWasRead) {
    TempFolder temp;
    writeFile(temp / "a.txt", "abc");
    File file;
    ASSERT_TRUE(file.open(temp / "a.txt", File::ReadExisting));

    char buffer[10] = {};
    std::uint32_t got = 0;
    // Asking for 10 bytes of a 3-byte file reports failure yet still sets got to 3 and leaves the
    // bytes in the buffer, which the zeroed buffer turns into a terminated string.
    EXPECT_FALSE(file.read(buffer, sizeof(buffer), got));
    EXPECT_EQ(got, 3u);
    EXPECT_STREQ(buffer, "abc");
}

TEST(File, MissingFileDoesNotOpenForReading) {
    TempFolder temp;
    File file;
    EXPECT_FALSE(file.open(temp / "missing.txt", File::ReadExisting));
    EXPECT_FALSE(file.open(temp / "missing.txt", File::ReadWriteExisting));
    EXPECT_FALSE(file.open(temp / "missing.txt", File::WriteExisting));
}

TEST(File, CreateAlwaysMakesAnEmptyFile) {
    TempFolder temp;
    writeFile(temp / "a.txt", "old content");
    {
        File file;
        ASSERT_TRUE(file.open(temp / "a.txt", File::CreateAlways));
    }
    EXPECT_EQ(readFile(temp / "a.txt"), "");
}

TEST(File, MovedFileOwnsTheHandle) {
    TempFolder temp;
    writeFile(temp / "a.txt", "moved");
    File first;
    ASSERT_TRUE(first.open(temp / "a.txt", File::ReadExisting));
    File second(std::move(first));
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(readAll(second), "moved");
}
