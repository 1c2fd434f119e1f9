#include "base/records/ReplacementNames.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string side(const std::string& target, std::set<std::string> existing) {
    return sideName(target, [&](const std::string& name) { return existing.count(name) != 0; });
}

} // namespace

TEST(ReplacementNames, ReplacesTheLastLowerCaseDll) {
    EXPECT_EQ(side("C:\\App\\x.dll", {}), "C:\\App\\x.001");
    EXPECT_EQ(side("C:\\App\\x.dll", {"C:\\App\\x.001"}), "C:\\App\\x.002");
    EXPECT_EQ(side("C:\\mydll\\lib.ocx", {}), "C:\\my001\\lib.ocx");
    EXPECT_EQ(side("C:\\dll\\a.dll.bak", {}), "C:\\dll\\a.001.bak");
}

TEST(ReplacementNames, WithoutDllTheNumberIsAppended) {
    EXPECT_EQ(side("C:\\App\\tool.exe", {}), "C:\\App\\tool.exe.001");
    EXPECT_EQ(side("C:\\App\\LIB.DLL", {"C:\\App\\LIB.DLL.001"}), "C:\\App\\LIB.DLL.002");
}

TEST(ReplacementNames, UsesThe998thWhenEveryNameExists) {
    EXPECT_EQ(sideName("C:\\x.dll", [](const std::string&) { return true; }), "C:\\x.998");
}

TEST(ReplacementNames, RenameLinesGoFirstUnderTheHeader) {
    EXPECT_EQ(insertRenameLine("", "C:\\t.dll", "C:\\s.tmp"), "[Rename]\r\nC:\\t.dll=C:\\s.tmp\r\n");
    std::string once = insertRenameLine("", "C:\\first", "C:\\a");
    EXPECT_EQ(insertRenameLine(once, "C:\\second", "C:\\b"), "[Rename]\r\nC:\\second=C:\\b\r\nC:\\first=C:\\a\r\n");
    EXPECT_EQ(insertRenameLine("[Other]\r\nk=v\r\n[Rename]\r\nNUL=x\r\n", "T", "S"),
              "[Other]\r\nk=v\r\n[Rename]\r\nT=S\r\nNUL=x\r\n");
    // The header must end with CR LF to be found; a lower-case one is not it.
    EXPECT_EQ(insertRenameLine("[rename]\r\n", "T", "S"), "[rename]\r\n[Rename]\r\nT=S\r\n");
}
