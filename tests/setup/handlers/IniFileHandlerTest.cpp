#include "setup/handlers/IniFileHandler.h"

#include "base/log/ErrorList.h"

#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

namespace {

bool install(const std::string& line) {
    ErrorList errors("", nullptr);
    return IniFileHandler(errors).install(decodeIniLine(line));
}

} // namespace

TEST(IniFileHandler, SetsOneKeyALine) {
    TempFolder temp;
    std::string file = temp / "app.ini";
    EXPECT_TRUE(install(file + ",Settings,Folder,C:\\App"));
    EXPECT_TRUE(install(file + ",Settings,Folder,C:\\Other"));
    EXPECT_TRUE(install(file + ",Settings,List,a,b,c"));
    EXPECT_TRUE(install(file + ",Settings,Escaped,a&comma;b"));
    EXPECT_TRUE(install(file + ",Settings,Empty"));
    EXPECT_EQ(readFile(file), "[Settings]\r\nFolder=C:\\Other\r\nList=a\r\nEscaped=a&comma;b\r\nEmpty=\r\n");
}

TEST(IniFileHandler, NeverDeletesAndNeedsAFile) {
    TempFolder temp;
    std::string file = temp / "app.ini";
    writeFile(file, "[Settings]\r\nKeep=1\r\n");
    // Only file and section: an empty key name with an empty value, not a
    // deletion of the section.
    install(file + ",Settings");
    EXPECT_NE(readFile(file).find("Keep=1"), std::string::npos);
    EXPECT_FALSE(install(",Settings,Key,value"));
}
