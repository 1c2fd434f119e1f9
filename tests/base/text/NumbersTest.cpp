/*
 * Checks hexadecimalText and decimalText, which write a 64-bit value zero-padded to at least the
 * given width. They are checked first against a table and then against snprintf's %0*llx and
 * %0*llu.
 */
#include "base/text/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

TEST(NumberText, WritesDigitsAsPrintfDoes) {
    const struct {
        std::uint64_t value;
        std::size_t width;
        const char* hexadecimal;
        const char* decimal;
    } cases[] = {
        {0, 1, "0", "0"},
        {0, 0, "0", "0"},
        {0, 8, "00000000", "00000000"},
        {7, 2, "07", "07"},
        {0xdeadbeef, 8, "deadbeef", "3735928559"},
        {0x1234, 2, "1234", "4660"},
        {2026, 4, "07ea", "2026"},
        {UINT64_MAX, 1, "ffffffffffffffff", "18446744073709551615"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hexadecimalText(c.value, c.width), c.hexadecimal) << c.value << " width " << c.width;
        EXPECT_EQ(decimalText(c.value, c.width), c.decimal) << c.value << " width " << c.width;
    }
    // And against the C library, over every width and values of every length.
    for (std::uint64_t value = 1; value != 0; value = value < 1000 ? value * 3 + 1 : value * 7) {
        // The value goes 1, 4, 13, 40, 121, 364, 1093 and then grows by seven each time, so values
        // of every length meet widths 0, 4, up to 24.
        for (int width = 0; width <= 24; width += 4) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%0*llx", width, static_cast<unsigned long long>(value));
            EXPECT_EQ(hexadecimalText(value, static_cast<std::size_t>(width)), expected);
            std::snprintf(expected, sizeof expected, "%0*llu", width, static_cast<unsigned long long>(value));
            EXPECT_EQ(decimalText(value, static_cast<std::size_t>(width)), expected);
        }
        // Stops before value * 7 would wrap. A wrapped nonzero value times an odd number is never
        // 0, so the loop's own test would never end it.
        if (value > UINT64_MAX / 7) {
            break;
        }
    }
}
