/*
 * Drives IniFileHandler::install with comma-separated records of file, section, key and value,
 * then reads the written file back to check what the records left in it.
 */
#include "records/IniFileHandler.h"

#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

TEST(IniFileHandler, SetsOneKeyALine) {
    TempFolder temp;
    std::string file = temp / "app.ini";
    IniFileHandler ini;
    EXPECT_TRUE(ini.install(file + ",Settings,Folder,C:\\App"));
    EXPECT_TRUE(ini.install(file + ",Settings,Folder,C:\\Other"));
    // Fields are split at every comma, so List keeps only a, while &comma; in the next record is
    // written as it stands, not turned into a comma.
    EXPECT_TRUE(ini.install(file + ",Settings,List,a,b,c"));
    EXPECT_TRUE(ini.install(file + ",Settings,Escaped,a&comma;b"));
    EXPECT_TRUE(ini.install(file + ",Settings,Empty"));
    EXPECT_EQ(readFile(file), "[Settings]\r\nFolder=C:\\Other\r\nList=a\r\nEscaped=a&comma;b\r\nEmpty=\r\n");
}

TEST(IniFileHandler, NeverDeletesAndNeedsAFile) {
    TempFolder temp;
    std::string file = temp / "app.ini";
    writeFile(file, "[Settings]\r\nKeep=1\r\n");
    IniFileHandler ini;
    // Only file and section: an empty key name with an empty value, not a
    // deletion of the section.
    ini.install(file + ",Settings");
    EXPECT_NE(readFile(file).find("Keep=1"), std::string::npos);
    // An empty file name makes install report failure.
    EXPECT_FALSE(ini.install(",Settings,Key,value"));
}
