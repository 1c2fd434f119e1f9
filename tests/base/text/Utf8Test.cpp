#include "base/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

// "Łódź 工具" and a character beyond the first plane, in both forms.
const std::string kPolish = "\xC5\x81\xC3\xB3"
                            "d\xC5\xBA";
const std::string kChinese = "\xE5\xB7\xA5\xE5\x85\xB7";
const std::string kEmoji = "\xF0\x9F\x98\x80";

} // namespace

TEST(Utf8, RoundTripsThroughUtf16) {
    const struct {
        std::string text;
        std::u16string wide;
    } cases[] = {
        {"", u""},
        {"C:\\App", u"C:\\App"},
        {kPolish, u"\u0141\u00F3d\u017A"},
        {"C:\\" + kChinese, u"C:\\\u5DE5\u5177"},
        {kEmoji, u"\xD83D\xDE00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::toUtf16(c.text), c.wide) << c.text;
        EXPECT_EQ(utf8::fromUtf16(c.wide), c.text) << c.text;
    }
}

TEST(Utf8, MalformedInputIsRefusedNotGuessed) {
    const std::string malformed[] = {
        "\x80",             // a continuation byte alone
        "\xC3",             // a character cut short
        "\xE5\xB7",         // the same, longer
        "\xC0\x80",         // an overlong NUL
        "\xE0\x80\xAF",     // an overlong slash
        "\xED\xA0\x80",     // a surrogate written as UTF-8
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xFF",             // no character starts so
        "ok\xE9",           // a code page's byte among UTF-8
    };
    for (const std::string& text : malformed) {
        EXPECT_FALSE(utf8::isValid(text)) << testing::PrintToString(text);
        EXPECT_FALSE(utf8::toUtf16(text)) << testing::PrintToString(text);
        EXPECT_TRUE(utf8::isValid(utf8::replaceInvalid(text))) << testing::PrintToString(text);
    }
    EXPECT_EQ(utf8::replaceInvalid("ok\xE9!"), "ok\xEF\xBF\xBD!");
    EXPECT_EQ(utf8::replaceInvalid(kPolish), kPolish);
    // A lone half of a surrogate pair names no character.
    for (const std::u16string& wide : {std::u16string(u"\xD800"), std::u16string(u"a\xDC00"),
                                       std::u16string(u"\xD800z"), std::u16string(u"\xDE00\xD83D")}) {
        EXPECT_FALSE(utf8::fromUtf16(wide));
    }
}

TEST(Utf8, MarksAsciiAndPrefixes) {
    EXPECT_TRUE(utf8::startsWithMark("\xEF\xBB\xBF[COMMON]"));
    EXPECT_FALSE(utf8::startsWithMark("\xEF\xBB"));
    EXPECT_TRUE(utf8::isAscii("C:\\Program Files\\App"));
    EXPECT_FALSE(utf8::isAscii(kPolish));
    // Cut between characters, counted in UTF-16 units.
    EXPECT_EQ(utf8::prefixOfUnits(kPolish, 2), "\xC5\x81\xC3\xB3");
    EXPECT_EQ(utf8::prefixOfUnits("a" + kEmoji, 2), "a");
    EXPECT_EQ(utf8::prefixOfUnits("a" + kEmoji, 3), "a" + kEmoji);
    EXPECT_EQ(utf8::prefixOfUnits("Arial", 31), "Arial");
}
