#include "base/system/WideText.h"

#include "base/system/RegistryAccess.h"

#include <gtest/gtest.h>

// Where UTF-8 meets the wide-character functions.
TEST(WideText, ConvertsAtTheSystemBoundary) {
    const struct {
        std::string text;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"C:\\Programy\\\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xE5\xB7\xA5\xE5\x85\xB7",
         L"C:\\Programy\\\u0141\u00F3d\u017A \u5DE5\u5177"},
        {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(widen(c.text), c.wide) << c.text;
        EXPECT_EQ(narrow(c.wide), c.text) << c.text;
        EXPECT_EQ(narrowExactly(c.wide), c.text) << c.text;
    }
    // An unpaired surrogate names no path a UTF-8 text can hold: refused
    // where a path is meant, shown as U+FFFD where a text is.
    for (const std::wstring& wide : {std::wstring(L"a\xD800"), std::wstring(L"\xDC00z")}) {
        EXPECT_FALSE(narrowExactly(wide));
        EXPECT_NE(narrow(wide).find("\xEF\xBF\xBD"), std::string::npos);
    }
    // A byte that starts no character becomes U+FFFD, never another letter.
    EXPECT_EQ(widen("a\xE9"
                    "b"),
              L"a\xFFFD"
              L"b");
}

TEST(WideText, RegistryStringsAreReadAsUtf16) {
    const std::wstring stored = L"C:\\\u0141\u00F3d\u017A";
    std::string text;
    // With and without the terminator, and with an odd size.
    for (std::uint32_t extra : {0u, 2u, 1u}) {
        std::wstring data = stored + L'\0';
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
        const std::uint32_t size = static_cast<std::uint32_t>(stored.size() * 2 + extra);
        ASSERT_TRUE(RegistryAccess::valueText(REG_SZ, bytes, size, text));
        EXPECT_EQ(text, "C:\\\xC5\x81\xC3\xB3"
                        "d\xC5\xBA");
    }
}
