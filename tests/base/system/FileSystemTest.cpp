/*
 * Checks the folder helpers against the real disk: createFolderPath builds every missing level of
 * a nested path and reports through GetLastError when it makes nothing, fileExists accepts both
 * files and folders but not missing paths or null, and moduleFolder matches the test program's
 * folder.
 */
#include "base/system/FileSystem.h"
#include "base/system/ModuleFolder.h"

#include "base/system/UniqueHandle.h"

#include "base/system/WideText.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(FileSystem, CreateFolderPathOnTheDisk) {
    TempFolder temp;
    std::string target = temp / "A\\B\\C\\";
    EXPECT_TRUE(createFolderPath(target));
    EXPECT_TRUE(fileExists(temp / "A"));
    EXPECT_TRUE(fileExists(temp / "A\\B"));
    EXPECT_TRUE(fileExists(temp / "A\\B\\C"));

    // A second call on a path that already exists fails, and its reason must be read from
    // GetLastError at once, before any other call can replace it.
    EXPECT_FALSE(createFolderPath(target));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}

TEST(FileSystem, CreateFolderPathRefusesOverlongPaths) {
    TempFolder temp;
    std::string target = temp / std::string(300, 'x');
    EXPECT_FALSE(createFolderPath(target));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_FALSE(createFolderPath(""));
}

TEST(FileSystem, FileExistsForFilesAndFolders) {
    TempFolder temp;
    EXPECT_TRUE(fileExists(temp.path()));
    EXPECT_FALSE(fileExists(temp / "missing"));
    EXPECT_FALSE(fileExists(nullptr));
    // The temporary FileHandle closes the new empty file at the end of the statement, so the file
    // exists on disk without being held open.
    FileHandle(CreateFileW(widen(temp / "f").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    EXPECT_TRUE(fileExists(temp / "f"));
}

TEST(FileSystem, ModuleFolderIsTheProgramsFolderWithoutTrailingBackslash) {
    std::string folder = moduleFolder();
    EXPECT_EQ(folder, testProgramFolder());
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
}
