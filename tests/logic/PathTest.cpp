/*
 * Checks splitPath and joinPath on fixed cases. Splitting cuts at the last backslash, and a path
 * with none is all name. Joining puts exactly one backslash between folder and name.
 */
#include "logic/Path.h"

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
        // Both outputs start as "old", so the cases that expect empty strings prove that splitPath
        // overwrites them rather than leaving them alone.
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
    // A null name gives back the folder as it is, with no backslash added.
    EXPECT_EQ(joinPath("C:\\Data", nullptr), "C:\\Data");
}
