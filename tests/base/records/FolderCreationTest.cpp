/*
 * Tests createFolderLevels, which tries the whole path first and, when that is refused, creates
 * each level in turn from the first one below the drive or share, and levelsExistWhenPathDoes,
 * which says whether a path's existence proves its levels exist. RecordingFolders keeps a set of
 * existing paths, refuses a level that exists or whose parent is missing, and logs each request,
 * so the tests compare the exact sequence of attempts.
 */
#include "base/records/FolderCreation.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A disk that refuses a folder when it exists already or its parent is missing,
// and records every level it is asked for.
struct RecordingFolders {
    // A level is created only when its parent, the text before its last backslash, is in this set.
    std::set<std::string> existing;
    // Levels requested since the last run, in order.
    std::vector<std::string> attempts;

    bool create(const std::string& level) {
        attempts.push_back(level);
        std::string::size_type cut = level.rfind('\\');
        // Kept for the refusal callback of runTellingExisting.
        lastExisted = existing.count(level) > 0;
        if (existing.count(level) || cut == std::string::npos || !existing.count(level.substr(0, cut))) {
            return false;
        }
        existing.insert(level);
        return true;
    }
    bool run(const std::string& path) {
        attempts.clear();
        // With no way to learn why the first try was refused, createFolderLevels goes on to the
        // levels.
        return createFolderLevels(path, [this](const std::string& level) { return create(level); });
    }
    // As the system's folder creation tells it: whether a refusal was for a
    // name that exists.
    bool runTellingExisting(const std::string& path) {
        attempts.clear();
        // The third callback tells whether the last refusal was for an existing name, letting a
        // path that is already there cost a single try.
        return createFolderLevels(
            path, [this](const std::string& level) { return create(level); }, [this] { return lastExisted; });
    }
    bool lastExisted = false;
};

using Levels = std::vector<std::string>;

} // namespace

TEST(FolderCreation, CreatesEveryMissingLevelBelowTheDrive) {
    RecordingFolders disk;
    disk.existing = {"C:"};
    // The first try is the whole path without its trailing backslash; its parent is missing, so
    // each level below the drive follows.
    EXPECT_TRUE(disk.run("C:\\A\\B\\C\\"));
    EXPECT_EQ(disk.attempts, (Levels{"C:\\A\\B\\C", "C:\\A", "C:\\A\\B", "C:\\A\\B\\C"}));

    // With every level present each attempt is refused, so the result is false after the same four
    // tries.
    EXPECT_FALSE(disk.run("C:\\A\\B\\C\\"));
    EXPECT_EQ(disk.attempts.size(), 4u);
}

TEST(FolderCreation, UncPathNeverCreatesServerOrShare) {
    RecordingFolders disk;
    // Server and share are never requested; with the share missing, the one level below it is
    // refused.
    EXPECT_FALSE(disk.run("\\\\srv\\share\\A"));
    EXPECT_EQ(disk.attempts, (Levels{"\\\\srv\\share\\A", "\\\\srv\\share\\A"}));

    disk.existing = {"\\\\srv\\share"};
    // With the share present, only the levels below it are created after the full path's first
    // refusal.
    EXPECT_TRUE(disk.run("\\\\srv\\share\\A\\B"));
    EXPECT_EQ(disk.attempts, (Levels{"\\\\srv\\share\\A\\B", "\\\\srv\\share\\A", "\\\\srv\\share\\A\\B"}));
}

TEST(FolderCreation, DoubledBackslashesNameNoLevel) {
    const struct {
        const char* path;
        Levels attempts;
    } cases[] = {
        {"C:\\\\A", {"C:\\\\A", "C:\\\\A"}},
        {"\\\\srv\\share\\\\A", {"\\\\srv\\share\\\\A", "\\\\srv\\share\\\\A"}},
        {"C:\\A\\\\B", {"C:\\A\\\\B", "C:\\A", "C:\\A\\\\B"}},
        // Trailing backslashes end the folder: its last level is the one before them.
        {"C:\\A\\\\", {"C:\\A\\", "C:\\A"}},
    };
    // An empty part between doubled backslashes never counts as a level of its own.
    for (const auto& c : cases) {
        RecordingFolders disk;
        disk.existing = {"C:", "\\\\srv\\share"};
        disk.run(c.path);
        EXPECT_EQ(disk.attempts, c.attempts) << c.path;
    }
}

TEST(FolderCreation, PathsWithoutALevelToCreateFailAfterTheFirstTry) {
    // A lone server, nothing, a bare drive and a relative name have no level below a drive or
    // share, so only the full-path try is made.
    for (const char* path : {"\\\\srv", "", "C:", "folder"}) {
        RecordingFolders disk;
        EXPECT_FALSE(disk.run(path)) << path;
        EXPECT_EQ(disk.attempts.size(), 1u) << path;
    }
}

TEST(FolderCreation, OverlongPathCreatesNothing) {
    RecordingFolders disk;
    disk.existing = {"C:"};
    // "C:\" plus 257 characters is 260 long and is refused before any attempt; with 256 the
    // 259-character path is created.
    EXPECT_FALSE(disk.run("C:\\" + std::string(257, 'x')));
    EXPECT_TRUE(disk.attempts.empty());
    EXPECT_TRUE(disk.run("C:\\" + std::string(256, 'x')));
}

TEST(FolderCreation, AFolderThereAlreadyCostsOneTryWhenTheRefusalSaysItExists) {
    const struct {
        const char* path;
        bool created;
        Levels attempts;
    } cases[] = {
        {"C:\\App\\Sub", false, {"C:\\App\\Sub"}},
        {"C:\\App\\Sub\\", false, {"C:\\App\\Sub"}},
        {"C:\\App\\New", true, {"C:\\App\\New"}},
        {"C:\\App\\New\\Deeper", true, {"C:\\App\\New\\Deeper", "C:\\App", "C:\\App\\New", "C:\\App\\New\\Deeper"}},
        // A path with a part of dots only is walked as without the hint: that
        // it exists says nothing about the levels it names on the way.
        {"C:\\App\\Sub\\..", false, {"C:\\App\\Sub\\..", "C:\\App", "C:\\App\\Sub", "C:\\App\\Sub\\.."}},
    };
    // The dotted path itself is in the set, so its first try reports an existing name, yet the
    // levels are still walked.
    for (const auto& c : cases) {
        RecordingFolders disk;
        disk.existing = {"C:", "C:\\App", "C:\\App\\Sub", "C:\\App\\Sub\\.."};
        EXPECT_EQ(disk.runTellingExisting(c.path), c.created) << c.path;
        EXPECT_EQ(disk.attempts, c.attempts) << c.path;
    }
}

TEST(FolderCreation, LevelsExistWithThePathUnlessAPartIsDotsOnly) {
    const struct {
        const char* path;
        bool levelsExist;
    } cases[] = {
        {"C:\\Program Files\\App", true}, {"\\\\srv\\share\\App", true}, {"C:\\App.\\.hidden\\a..b", true},
        {"C:\\New\\..\\Old", false},      {"C:\\New\\.\\Old", false},    {"C:\\New/../Old", false},
        {"C:\\New\\...\\Old", false},     {"C:\\App\\..", false},        {"", true},
    };
    // A part made only of dots, between backslashes or slashes, gives false; dots mixed with other
    // characters do not.
    for (const auto& c : cases) {
        EXPECT_EQ(levelsExistWhenPathDoes(c.path), c.levelsExist) << c.path;
    }
}
