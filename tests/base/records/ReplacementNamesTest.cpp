#include "base/records/ReplacementNames.h"

#include <gtest/gtest.h>

TEST(ReplacementNames, RenameLinesGoFirstUnderTheHeader) {
    EXPECT_EQ(insertRenameLine("", "C:\\t.dll", "C:\\s.tmp"), "[Rename]\r\nC:\\t.dll=C:\\s.tmp\r\n");
    std::string once = insertRenameLine("", "C:\\first", "C:\\a");
    EXPECT_EQ(insertRenameLine(once, "C:\\second", "C:\\b"), "[Rename]\r\nC:\\second=C:\\b\r\nC:\\first=C:\\a\r\n");
    EXPECT_EQ(insertRenameLine("[Other]\r\nk=v\r\n[Rename]\r\nNUL=x\r\n", "T", "S"),
              "[Other]\r\nk=v\r\n[Rename]\r\nT=S\r\nNUL=x\r\n");
    // The header must end with CR LF to be found; a lower-case one is not it.
    EXPECT_EQ(insertRenameLine("[rename]\r\n", "T", "S"), "[rename]\r\n[Rename]\r\nT=S\r\n");
}
