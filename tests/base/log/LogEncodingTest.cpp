/*
 * Tests encodeLog and decodeLog with the test codec: a log whose lines the code pages can hold is
 * stored as single-byte text and reads back the same, a line none of them holds turns the whole
 * file into UTF-8 behind a byte order mark, and the Lines format ignores section structure.
 */
#include "base/log/LogEncoding.h"

#include "helpers/TestCodec.h"

#include <gtest/gtest.h>

namespace {

// UTF-8 byte order mark that opens a log written as UTF-8.
const std::string kMark = "\xEF\xBB\xBF";

} // namespace

TEST(LogEncoding, ALogTheCodePagesCanHoldKeepsItsBytes) {
    const TextCodec& codec = testCodec();
    const struct {
        const char* name;
        std::string text;
        std::string bytes;
    } cases[] = {
        {"ascii", "[COMMON]\r\nApplication_Name=App\r\n[APPFILES]\r\nC:\\App\\a.exe\r\n",
         "[COMMON]\r\nApplication_Name=App\r\n[APPFILES]\r\nC:\\App\\a.exe\r\n"},
        {"system code page", "[COMMON]\r\nApplication_Name=Caf\xC3\xA9\r\n[APPFILES]\r\nC:\\Caf\xC3\xA9\\a.exe\r\n",
         "[COMMON]\r\nApplication_Name=Caf\xE9\r\n[APPFILES]\r\nC:\\Caf\xE9\\a.exe\r\n"},
        // [COMMON] holds the language's texts, in the code page its line names.
        {"language code page",
         "[COMMON]\r\nApplication_Name=App\r\nCodePage=1254\r\nYes=Evet, "
         "ba\xC5\x9Flat\r\n[APPDIR]\r\nC:\\Caf\xC3\xA9\r\n",
         "[COMMON]\r\nApplication_Name=App\r\nCodePage=1254\r\nYes=Evet, ba\xFElat\r\n[APPDIR]\r\nC:\\Caf\xE9\r\n"},
    };
    // Each case must round-trip: encoding gives the expected bytes, and decoding them gives the
    // original UTF-8 text.
    for (const auto& c : cases) {
        const std::string bytes = encodeLog(c.text, LogFormat::Sections, codec);
        EXPECT_EQ(bytes, c.bytes) << c.name;
        EXPECT_EQ(decodeLog(bytes, LogFormat::Sections, codec), c.text) << c.name;
    }
}

TEST(LogEncoding, ALineNoCodePageHoldsMakesTheFileUtf8) {
    const TextCodec& codec = testCodec();
    const std::string folder = "C:\\Programy\\\xC5\x81\xC3\xB3"
                               "d\xC5\xBA \xE5\xB7\xA5\xE5\x85\xB7";
    const std::string text = "[COMMON]\r\nApplication_Name=App\r\n[APPDIR]\r\n" + folder + "\r\n";
    const std::string bytes = encodeLog(text, LogFormat::Sections, codec);
    // The whole text is kept as UTF-8 with the mark in front, not just the line that needed it.
    EXPECT_EQ(bytes, kMark + text);
    EXPECT_EQ(decodeLog(bytes, LogFormat::Sections, codec), text);
    // A Turkish text the system's code page lacks, outside [COMMON], too.
    const std::string turkish = "[COMMON]\r\nCodePage=1254\r\n[APPDIR]\r\nC:\\Ba\xC5\x9F\r\n";
    // The CodePage line applies only inside [COMMON], so the path under [APPDIR] is judged against
    // the system code page and makes the file UTF-8.
    EXPECT_EQ(encodeLog(turkish, LogFormat::Sections, codec), kMark + turkish);
}

TEST(LogEncoding, AnErrorLogIsLinesInTheSystemsCodePage) {
    const TextCodec& codec = testCodec();
    // No section of its own: a line that looks like one changes nothing.
    const std::string text = "[COMMON]\r\nCodePage=1254\r\ncan't create key: Caf\xC3\xA9\r\n";
    // In the Lines format the CodePage line is ordinary text, so every line goes to the system
    // code page.
    EXPECT_EQ(encodeLog(text, LogFormat::Lines, codec), "[COMMON]\r\nCodePage=1254\r\ncan't create key: Caf\xE9\r\n");
    const std::string wide = "can't write INI entry: C:\\\xC5\x81\\a.ini\r\n";
    // One line outside the system code page makes the error log UTF-8 as well.
    EXPECT_EQ(encodeLog(wide, LogFormat::Lines, codec), kMark + wide);
    // A byte no character of the code page starts is shown, not dropped.
    EXPECT_EQ(decodeLog(kMark + "a\xFF\r\n", LogFormat::Lines, codec), "a\xEF\xBF\xBD\r\n");
}
