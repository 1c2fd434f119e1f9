/*
 * Checks the path helpers. splitPath cuts at the last backslash, and joinPath puts one backslash
 * between folder and name. samePath, isWithinFolder and comparablePath ignore case and the kind of
 * slash, and drop trailing separators except a drive root's.
 */
#include "base/text/Path.h"

#include <gtest/gtest.h>

TEST(Path, SplitsAtTheLastBackslash) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\A\\B.txt", "C:\\A", "B.txt"},           {"B.txt", "", "B.txt"}, {"C:\\A\\", "C:\\A", ""},
        {"\\\\srv\\share\\f", "\\\\srv\\share", "f"}, {"", "", ""},
    };
    for (const auto& c : cases) {
        // Both outputs start as "old", so the empty results in the table show splitPath overwrites
        // them instead of leaving them.
        std::string folder = "old", name = "old";
        splitPath(c.path, folder, name);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST(Path, JoinsWithOneBackslash) {
    EXPECT_EQ(joinPath("C:\\Data", "a.txt"), "C:\\Data\\a.txt");
    EXPECT_EQ(joinPath("C:\\Data\\", "a.txt"), "C:\\Data\\a.txt");
    EXPECT_EQ(joinPath("", "a.txt"), "a.txt");
    // A null name gives the folder alone, with no backslash added.
    EXPECT_EQ(joinPath("C:\\Data", nullptr), "C:\\Data");
}

TEST(Path, ComparedAsWindowsComparesNames) {
    const struct {
        const char* first;
        const char* second;
        bool same;
        bool firstWithinSecond;
    } cases[] = {
        {"C:\\Tool\\a.txt", "c:\\TOOL\\A.TXT", true, true},
        {"C:\\Tool\\", "C:\\Tool", true, true},
        {"C:/Tool/a.txt", "C:\\Tool\\a.txt", true, true},
        {"C:\\Tool\\a.txt", "C:\\Tool", false, true},
        {"C:\\Tool\\sub\\a.txt", "c:\\tool\\", false, true},
        {"C:\\Toolbox", "C:\\Tool", false, false}, // a longer name is no folder below
        {"C:\\Tool", "C:\\Tool\\a.txt", false, false},
        {"C:\\Tool", "C:\\", false, true}, // the drive root keeps its separator
        {"C:\\", "C:\\\\", true, true},
        {"C:\\Tool", "", false, false},
    };
    // Each pair is checked both for being the same path and for the first lying within the second.
    // For example, "C:\\Toolbox" must not count as within "C:\\Tool".
    for (const auto& c : cases) {
        EXPECT_EQ(samePath(c.first, c.second), c.same) << c.first << " / " << c.second;
        EXPECT_EQ(isWithinFolder(c.first, c.second), c.firstWithinSecond) << c.first << " / " << c.second;
    }
    // The result is lowercased and loses every trailing backslash, so "Tool\\\\" ends as "tool".
    EXPECT_EQ(comparablePath("C:\\Program Files\\Tool\\\\"), "c:\\program files\\tool");
}
