/*
 * Checks shouldReplace, which decides from an integer mode and the version and last-write facts of
 * an existing and an incoming file whether the incoming file overwrites. A single table drives the
 * test, and each row carries its own label so that a failed expectation names its case. The rows
 * cover modes 0 to 7, an unused 9 and a negative mode, and facts that are missing on either side.
 */
#include "base/records/OverwriteRule.h"

#include <gtest/gtest.h>

namespace {

// Packs four 16-bit parts into one 64-bit number with major highest, so comparing the numbers
// compares the versions; version(1, 2, 0, 0) is 0x0001000200000000.
constexpr std::uint64_t version(std::uint64_t major, std::uint64_t minor, std::uint64_t build, std::uint64_t revision) {
    return (major << 48) | (minor << 32) | (build << 16) | revision;
}

// An empty optional, used for a file whose version or last-write time is not known.
const std::optional<std::uint64_t> kNone;

} // namespace

TEST(OverwriteRule, DecidesByModeVersionAndTime) {
    const auto v1200 = version(1, 2, 0, 0);
    const auto v2000 = version(2, 0, 0, 0);
    const auto v1905 = version(1, 9, 0, 5);
    // These two differ only in the lowest 32 bits, so their row shows that the low half breaks a
    // tie in the high half. In the row after it the high halves are 0x00020000 and 0x0001FFFF, so
    // the incoming file counts as older despite its larger low half.
    const auto low = version(1, 0, 0, 1);
    const auto high = version(1, 0, 0, 2);
    const struct {
        const char* what;
        int mode;
        FileFacts existing;
        FileFacts incoming;
        bool replace;
    } cases[] = {
        {"mode 0 always", 0, {}, {}, true},
        {"mode 1 same version", 1, {v1200, 5}, {v1200, 1}, true},
        {"mode 2 same version", 2, {v1200, 1}, {v1200, 5}, false},
        {"mode 1 older version", 1, {v2000, 1}, {v1905, 5}, false},
        {"mode 2 newer version", 2, {v1905, 1}, {v2000, 1}, true},
        {"low halves count when high halves are equal", 2, {low, 1}, {high, 1}, true},
        {"high half compared first", 1, {version(2, 0, 0, 0), 1}, {version(1, 0xFFFF, 0xFFFF, 0xFFFF), 1}, false},
        {"mode 1 without new version", 1, {v1200, 1}, {kNone, 9}, false},
        {"mode 1 without old version", 1, {kNone, 1}, {v1200, 9}, false},
        {"mode 3 equal times", 3, {kNone, 5}, {kNone, 5}, true},
        {"mode 4 equal times", 4, {kNone, 5}, {kNone, 5}, false},
        {"mode 4 later time", 4, {kNone, 5}, {kNone, 6}, true},
        {"mode 3 earlier time", 3, {v1200, 5}, {v2000, 4}, false},
        {"mode 3 time unknown", 3, {kNone, kNone}, {kNone, 6}, false},
        {"mode 5 older version, later time", 5, {v2000, 1}, {v1905, 2}, true},
        {"mode 5 older version, earlier time", 5, {v2000, 2}, {v1905, 1}, false},
        {"mode 5 newer version, earlier time", 5, {v1905, 2}, {v2000, 1}, true},
        {"mode 6 same version, same time", 6, {v1200, 2}, {v1200, 2}, false},
        {"mode 6 same version, later time", 6, {v1200, 2}, {v1200, 3}, true},
        {"mode 7 never", 7, {v1200, 1}, {v2000, 9}, false},
        {"mode 9 never", 9, {}, {}, false},
        {"negative mode never", -1, {}, {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shouldReplace(c.mode, c.existing, c.incoming), c.replace) << c.what;
    }
}
