#include "base/text/TextCodec.h"

#include "helpers/TestCodec.h"

#include <gtest/gtest.h>

// The code pages as the machine the tests run on has them: the C library's
// natively, Windows' own under Wine. Both must agree on these.
TEST(TextCodec, DecodesACodePageOnce) {
    const TextCodec& codec = testCodec();
    EXPECT_EQ(codec.systemCodePage(), 1252u);
    const struct {
        std::string bytes;
        unsigned codePage;
        std::string text;
    } cases[] = {
        {"caf\xE9", 0, "caf\xC3\xA9"},
        {"caf\xE9", 1252, "caf\xC3\xA9"},
        {"Ho\xFE", 1254, "Ho\xC5\x9F"},
        {"\xA3\xF3"
         "d\x9F",
         1250,
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA"},
        {"\xB9\xA4\xBE\xDF", 936, "\xE5\xB7\xA5\xE5\x85\xB7"},
        {"\xC5\x81", 65001, "\xC5\x81"},
        {"\xC5", 65001, "\xEF\xBF\xBD"},
        {"plain", 1251, "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codec.decode(c.bytes, c.codePage), c.text) << c.codePage << " " << c.bytes;
    }
}

TEST(TextCodec, EncodesOnlyWhatTheCodePageHas) {
    const TextCodec& codec = testCodec();
    const std::string polish = "C:\\users\\\xC5\x81ukasz";
    const struct {
        std::string text;
        unsigned codePage;
        std::optional<std::string> bytes;
    } cases[] = {
        {"caf\xC3\xA9", 0, std::string("caf\xE9")},
        // Never the look-alike L that a best-fit mapping would write.
        {polish, 0, std::nullopt},
        {polish, 1252, std::nullopt},
        {polish, 1250, std::string("C:\\users\\\xA3ukasz")},
        {"\xE5\xB7\xA5\xE5\x85\xB7", 1252, std::nullopt},
        {"\xE5\xB7\xA5\xE5\x85\xB7", 936, std::string("\xB9\xA4\xBE\xDF")},
        {"\xE5\xB7\xA5", 65001, std::string("\xE5\xB7\xA5")},
        // What is not UTF-8 is not text to write.
        {"caf\xE9", 1252, std::nullopt},
        {"", 1252, std::string()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codec.encode(c.text, c.codePage), c.bytes) << c.codePage << " " << c.text;
    }
}
