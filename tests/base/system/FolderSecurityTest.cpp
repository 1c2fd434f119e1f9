#include "base/system/FolderSecurity.h"

#include "base/system/WideText.h"
#include "helpers/AccessLists.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(FolderSecurity, FilesAndFoldersAsMadeAreOnlyAdministratorsToChange) {
    TempFolder temp;
    writeFile(temp / "file.txt", "text");
    ASSERT_TRUE(runsAsAdministrator());
    for (const std::string& path : {temp.path(), temp / "file.txt"}) {
        SCOPED_TRACE(path);
        std::optional<AccessList> list = accessListOf(path);
        ASSERT_TRUE(list);
        EXPECT_FALSE(list->owner.empty());
        EXPECT_FALSE(othersCanChangePath(path));
    }
    EXPECT_TRUE(openToEverybody(temp / "file.txt"));
    EXPECT_TRUE(othersCanChangePath(temp / "file.txt"));
    EXPECT_TRUE(closeToOthers(temp / "file.txt"));
    EXPECT_FALSE(othersCanChangePath(temp / "file.txt"));
    // What cannot be read counts as changeable.
    EXPECT_TRUE(othersCanChangePath(temp / "missing"));
}

TEST(FolderSecurity, AFolderMadeWhereEverybodyMayWriteGetsAListOfItsOwn) {
    TempFolder temp;
    const std::string open = temp / "Open";
    const std::string closed = temp / "Closed";
    ASSERT_TRUE(CreateDirectoryW(widen(open).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(widen(closed).c_str(), nullptr));
    ASSERT_TRUE(openToEverybody(open));
    ASSERT_TRUE(othersCanChangePath(open));

    // Below the open folder: nobody else may change the new folder, nor what
    // is made in it later.
    ASSERT_TRUE(createFolderGuarded(open + "\\Product"));
    EXPECT_FALSE(othersCanChangePath(open + "\\Product"));
    EXPECT_FALSE(listsEverybody(open + "\\Product"));
    ASSERT_TRUE(CreateDirectoryW(widen(open + "\\Product\\Data").c_str(), nullptr));
    writeFile(open + "\\Product\\Data\\data.txt", "data");
    EXPECT_FALSE(othersCanChangePath(open + "\\Product\\Data"));
    EXPECT_FALSE(othersCanChangePath(open + "\\Product\\Data\\data.txt"));

    // Below a folder only administrators may change, a folder is made as
    // it always was; when told, it gets the list all the same.
    ASSERT_TRUE(createFolderGuarded(closed + "\\Product"));
    EXPECT_TRUE(listsEverybody(closed + "\\Product"));
    ASSERT_TRUE(createFolderGuarded(closed + "\\Private", true));
    EXPECT_FALSE(listsEverybody(closed + "\\Private"));

    // A name that is taken is not made again, whatever its list.
    EXPECT_FALSE(createFolderGuarded(open + "\\Product"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}
