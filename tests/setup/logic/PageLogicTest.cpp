/*
 * Tests page logic for the setup's choices: which target folders count as full, the folder text
 * after browsing, the root whose free space is measured, kilobyte conversion and text, the start
 * summary, and how a stored uninstall command becomes a quoted command line and a folder.
 * Existence checks use a lambda over a fixed set of paths, so no file system is touched.
 */
#include "setup/logic/Reinstall.h"
#include "setup/logic/TargetFolderRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

// Only a full folder below a root can take an installation: an empty one (a
// misspelt key), a relative one or a root would spread it over a drive.
TEST(TargetFolder, OnlyAFullFolderBelowARootTakesAnInstallation) {
    // Forward slashes and a trailing separator pass. A doubled backslash, '.' or '..' parts, a
    // drive without a backslash, and a share with no folder below it fail.
    const struct {
        const char* folder;
        bool full;
    } cases[] = {
        {"C:\\Program Files\\Tool", true},
        {"c:/tools/x/", true},
        {"\\\\server\\share\\Tool", true},
        {"", false},
        {"Tool", false},
        {"\\Tool", false},
        {"C:Tool", false},
        {"C:\\", false},
        {"C:\\\\", false},
        {"C:", false},
        {"C:\\Tool\\..", false},
        {"C:\\.\\Tool", false},
        {"C:\\\\Tool", false},
        {"\\\\server\\share", false},
        {"\\\\server\\share\\", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isFullFolderPath(c.folder), c.full) << c.folder;
    }
}

TEST(PageLogicTest, FolderChosenInTheBrowser) {
    // The name is joined with one backslash, and none is added after a root that already ends in
    // one. An empty name on a share still adds the backslash.
    EXPECT_EQ(folderTextAfterBrowse("C:\\Apps", "MyApp"), std::optional<std::string>("C:\\Apps\\MyApp"));
    EXPECT_EQ(folderTextAfterBrowse("C:\\", "MyApp"), std::optional<std::string>("C:\\MyApp"));
    EXPECT_EQ(folderTextAfterBrowse("\\\\server\\share", ""), std::optional<std::string>("\\\\server\\share\\"));

    // The folder is 3 + 250 = 253 characters; a backslash and 5 more make 259 and are kept.
    std::string longFolder = "C:\\" + std::string(250, 'f');
    EXPECT_EQ(folderTextAfterBrowse(longFolder, "12345"), std::optional<std::string>(longFolder + "\\12345"));
    EXPECT_EQ(folderTextAfterBrowse(longFolder, "123456"), std::nullopt); // 260 characters: refused
}

TEST(PageLogicTest, SpaceIsMeasuredOnTheDriveRoot) {
    // "d:" gains its backslash, a UNC path comes back whole, and empty text stays empty.
    EXPECT_EQ(spaceRootOf("C:\\Program Files\\Demo"), "C:\\");
    EXPECT_EQ(spaceRootOf("d:"), "d:\\");
    EXPECT_EQ(spaceRootOf("\\\\server\\share\\Demo"), "\\\\server\\share\\Demo");
    EXPECT_EQ(spaceRootOf(""), "");
    EXPECT_EQ(kilobyteText(1450), "1450 KB");
    EXPECT_EQ(kilobyteText(4000000000u), "4000000000 KB");
}

TEST(PageLogicTest, KilobytesBeyond32BitsStayAtTheLargestNumber) {
    // Kilobytes are 1024 bytes, rounded down. 4 TiB - 1 is exactly UINT32_MAX KiB, while 4 TiB is
    // 2³² KiB, so it and every larger size stay at UINT32_MAX.
    constexpr std::uint64_t KiB = 1024, TiB = KiB * KiB * KiB * KiB;
    const struct {
        std::uint64_t bytes;
        std::uint32_t kilobytes;
    } cases[] = {
        {0, 0},
        {1023, 0},
        {1024, 1},
        {1450 * KiB + 1023, 1450},
        {4 * TiB - 1, UINT32_MAX},
        {4 * TiB, UINT32_MAX}, // the first that no longer fits
        {5 * TiB, UINT32_MAX},
        {UINT64_MAX, UINT32_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kilobytesOf(c.bytes), c.kilobytes) << c.bytes << " bytes";
}

TEST(PageLogicTest, StartSummaryIndentsTheValues) {
    // Each label is followed by CRLF and then its value, indented two spaces, with a blank line
    // between the pairs. An empty value still leaves the indent.
    EXPECT_EQ(startSummary("Destination folder:", "C:\\Demo", "Program folder:", "Demo"),
              "Destination folder:\r\n  C:\\Demo\r\n\r\nProgram folder:\r\n  Demo");
    EXPECT_EQ(startSummary("Folder:", "C:\\Demo", "Group:", ""), "Folder:\r\n  C:\\Demo\r\n\r\nGroup:\r\n  ");
}

TEST(PageLogicTest, UninstallerStartsFromItsOwnFolder) {
    const std::set<std::string> files = {
        "C:\\Program Files\\Demo\\uninstall.exe",
        "C:\\Demo\\u.exe",
        "C:\\Demo\\other.exe",
        "C:\\Old.exe",
        "C:\\Old.exe Files\\u.exe",
        "C:\\PROGRA~1\\DEMO\\UNINST.EXE",
    };
    // Exact, case-sensitive lookup in the set, standing in for the file system.
    auto exists = [&files](const std::string& path) { return files.count(path) != 0; };
    const struct {
        const char* stored;
        const char* commandLine;
        const char* folder;
    } cases[] = {
        // The form the setup itself writes.
        {"\"C:\\Program Files\\Demo\\uninstall.exe\"", "\"C:\\Program Files\\Demo\\uninstall.exe\"",
         "C:\\Program Files\\Demo"},
        {"\"C:\\Program Files\\Demo\\uninstall.exe\" /S", "\"C:\\Program Files\\Demo\\uninstall.exe\" /S",
         "C:\\Program Files\\Demo"},
        {"  \"C:\\Demo\\u.exe\"  -x  ", "\"C:\\Demo\\u.exe\" -x", "C:\\Demo"},
        {"\"C:\\Demo\\u.exe", "\"C:\\Demo\\u.exe\"", "C:\\Demo"}, // no closing quote
        {"\"u.exe\"", "\"u.exe\"", ""},
        // Unquoted: the whole text, or the longest existing start ending in .exe.
        {"C:\\Program Files\\Demo\\uninstall.exe", "\"C:\\Program Files\\Demo\\uninstall.exe\"",
         "C:\\Program Files\\Demo"},
        {"C:\\Program Files\\Demo\\uninstall.exe /S -x", "\"C:\\Program Files\\Demo\\uninstall.exe\" /S -x",
         "C:\\Program Files\\Demo"},
        {"C:\\PROGRA~1\\DEMO\\UNINST.EXE  /S ", "\"C:\\PROGRA~1\\DEMO\\UNINST.EXE\" /S", "C:\\PROGRA~1\\DEMO"},
        {"C:\\Demo\\u.exe -log C:\\Demo\\other.exe x", "\"C:\\Demo\\u.exe\" -log C:\\Demo\\other.exe x", "C:\\Demo"},
        {"C:\\Old.exe Files\\u.exe /S", "\"C:\\Old.exe Files\\u.exe\" /S", "C:\\Old.exe Files"},
        {"C:\\Missing\\u.exe /S", "\"C:\\Missing\\u.exe /S\"", "C:\\Missing"}, // nothing exists
        {"C:\\Demo\\u.exe-x", "\"C:\\Demo\\u.exe-x\"", "C:\\Demo"},
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const auto& c : cases) {
        // Blanks around the text and before the arguments are trimmed to one space. The folder is
        // the program path up to its last backslash, or empty for a bare name.
        UninstallerStart start = uninstallerStart(c.stored, exists);
        EXPECT_EQ(start.commandLine, c.commandLine) << c.stored;
        EXPECT_EQ(start.folder, c.folder) << c.stored;
    }
}
