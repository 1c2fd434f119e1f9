#include "setup/wizard/TextBoxFile.h"
#include "base/failure/FileException.h"

#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

TEST(TextBoxFile, TextFilesAreReadAsTheyAreUpToTheFirstNul) {
    TempFolder folder;
    writeFile(folder / "text.txt", std::string("caf\xe9\r\nline\n\x01\x00hidden", 16));
    EXPECT_EQ(readTextFile(folder / "text.txt"), std::string("caf\xe9\r\nline\n\x01"));
    writeFile(folder / "empty.txt", "");
    EXPECT_EQ(readTextFile(folder / "empty.txt"), "");
    try {
        readTextFile(folder / "missing.txt");
        FAIL() << "no exception";
    } catch (const FileException& error) {
        EXPECT_EQ(error.code, FileException::CannotOpen);
    }
}
