/*
 * Tests ErrorList, which gathers error lines, writes them to error.log in a given folder, and
 * records that file in an UninstallLog when it is given one. The tests cover the order and CRLF
 * endings of the lines, the emptied list after a write, and a file left alone when there is
 * nothing to write. They also cover the path built from the folder text and the FileException
 * raised when the file cannot be written.
 */
#include "engine/ErrorList.h"
#include "engine/UninstallLog.h"
#include "support/FileException.h"

#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

// Duplicate lines are kept and written in order. After write the list is empty, the log lists the
// file under [APPFILES], and the log's category reads Application even though it was System just
// before.
TEST(ErrorList, WritesTheLinesInOrderAndRecordsTheFile) {
    TempFolder temp;
    UninstallLog enabled(temp / "x", "setup.log", false);
    ErrorList errors(temp.path(), &enabled);
    errors.addError("Invalid major key:", "HKXX");
    errors.addError("Cannot create key:SOFTWARE\\A");
    errors.addError("Cannot create key:SOFTWARE\\A");
    enabled.setCategory(FileCategory::System);
    errors.write();

    EXPECT_EQ(readFile(temp / "error.log"),
              "Invalid major key:HKXX\r\nCannot create key:SOFTWARE\\A\r\nCannot create key:SOFTWARE\\A\r\n");
    EXPECT_TRUE(errors.lines().empty());
    EXPECT_NE(enabled.text().find("[APPFILES]\r\n" + temp.path() + "\\error.log\r\n"), std::string::npos);
    EXPECT_EQ(enabled.category(), FileCategory::Application);
}

// A write with no lines keeps the earlier file. The second block shows that destroying a list that
// still holds lines writes them, replacing "earlier".
TEST(ErrorList, NoLinesLeaveAnEarlierFileAlone) {
    TempFolder temp;
    writeFile(temp / "error.log", "earlier");
    {
        ErrorList errors(temp.path(), nullptr);
        errors.write();
    }
    EXPECT_EQ(readFile(temp / "error.log"), "earlier");
    {
        ErrorList errors(temp.path(), nullptr);
        errors.addError("new");
    }
    EXPECT_EQ(readFile(temp / "error.log"), "new\r\n");
}

// The path is joined with one backslash, and a trailing one in the folder is not checked, so
// "C:\App\" gives a doubled backslash.
TEST(ErrorList, PathIsTheFolderTextAndErrorLog) {
    EXPECT_EQ(ErrorList("C:\\App\\", nullptr).path(), "C:\\App\\\\error.log");
    EXPECT_EQ(ErrorList("C:\\App", nullptr).path(), "C:\\App\\error.log");
}

// Writing into a folder that does not exist raises a FileException with the full file name and the
// DiskFull code.
TEST(ErrorList, UnwritableFileReportsTheDiskFull) {
    TempFolder temp;
    ErrorList errors(temp / "missing", nullptr);
    errors.addError("x");
    try {
        errors.write();
        FAIL() << "no exception";
    } catch (const FileException& e) {
        EXPECT_EQ(e.fileName, temp / "missing\\error.log");
        EXPECT_EQ(e.code, FileException::DiskFull);
    }
}
