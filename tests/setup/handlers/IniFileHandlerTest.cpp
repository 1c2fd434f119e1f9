#include "setup/handlers/IniFileHandler.h"

#include "base/log/ErrorList.h"
#include "base/system/WideText.h"

#include "helpers/RecordedChanges.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

namespace {

bool install(const std::string& line) {
    ErrorList errors("", nullptr);
    RecordedChanges changes;
    return IniFileHandler(changes, errors).install(decodeIniLine(line));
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

// An ANSI file cannot hold a letter its code page lacks: the line is an
// error, the file keeps what it had. A UTF-16 file takes any letters, and a
// file in a folder of any letters is found.
TEST(IniFileHandler, WritesOnlyWhatTheFileCanHold) {
    TempFolder temp;
    const std::string polish = "\xC5\x81\xC3\xB3"
                               "d\xC5\xBA";
    const std::string ansi = temp / "ansi.ini";
    writeFile(ansi, "[Settings]\r\nKeep=caf\xE9\r\n");
    ErrorList errors("", nullptr);
    RecordedChanges changes;
    IniFileHandler handler(changes, errors);
    const std::string line = ansi + ",Settings,Folder,C:\\" + polish;
    EXPECT_FALSE(handler.install(decodeIniLine(line)));
    EXPECT_EQ(errors.lines(), std::vector<std::string>{"can't write INI entry: " + line});
    EXPECT_EQ(readFile(ansi), "[Settings]\r\nKeep=caf\xE9\r\n");
    // What the code page has is written in it.
    EXPECT_TRUE(handler.install(decodeIniLine(ansi + ",Settings,Name,Caf\xC3\xA9")));
    EXPECT_NE(readFile(ansi).find("Name=Caf\xE9\r\n"), std::string::npos) << readFile(ansi);

    const std::string folder = temp / polish;
    ASSERT_TRUE(CreateDirectoryW(widen(folder).c_str(), nullptr));
    const std::string wide = folder + "\\wide.ini";
    writeFile(wide, std::string("\xFF\xFE[\0S\0]\0\r\0\n\0", 12));
    EXPECT_TRUE(handler.install(decodeIniLine(wide + ",S,Folder,C:\\" + polish)));
    const std::string bytes = readFile(wide);
    const std::u16string text(reinterpret_cast<const char16_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    EXPECT_NE(text.find(u"Folder=C:\\\u0141\u00F3d\u017A"), std::u16string::npos);
    EXPECT_EQ(errors.lines().size(), 1u);
}
