/*
 * Tests ErrorList: it keeps each added line in order, repeats included, hands them back joined
 * with CR LF only once, lists its own error.log as an application file in an UninstallLog when it
 * has one, and builds that path by appending a backslash and the file name to the folder.
 */
#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"

#include <gtest/gtest.h>

TEST(ErrorList, TextHasTheLinesInOrderOnce) {
    ErrorList errors("C:\\App", nullptr);
    errors.addError("Invalid major key:", "HKXX");
    errors.addError("Cannot create key:SOFTWARE\\A");
    errors.addError("Cannot create key:SOFTWARE\\A");
    EXPECT_EQ(errors.lines().size(), 3u);
    EXPECT_EQ(errors.takeText(),
              "Invalid major key:HKXX\r\nCannot create key:SOFTWARE\\A\r\nCannot create key:SOFTWARE\\A\r\n");
    // takeText empties the list, so a second call returns nothing.
    EXPECT_TRUE(errors.lines().empty());
    EXPECT_EQ(errors.takeText(), "");
}

TEST(ErrorList, WrittenFileIsListedAsAnApplicationFile) {
    UninstallLog log("C:\\Log", "setup.log", false);
    ErrorList errors("C:\\App", &log);
    log.setCategory(FileCategory::System);
    errors.recordWrittenFile();
    EXPECT_NE(log.text().find("[APPFILES]\r\nC:\\App\\error.log\r\n"), std::string::npos);
    // Recording switches the log's category to Application and leaves it there.
    EXPECT_EQ(log.category(), FileCategory::Application);
    ErrorList("C:\\App", nullptr).recordWrittenFile(); // no log, nothing to record
}

TEST(ErrorList, PathIsTheFolderTextAndErrorLog) {
    EXPECT_EQ(ErrorList("C:\\App\\", nullptr).path(), "C:\\App\\\\error.log");
    EXPECT_EQ(ErrorList("C:\\App", nullptr).path(), "C:\\App\\error.log");
}
