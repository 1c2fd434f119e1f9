/*
 * Checks that windowsVersion, given a platform id and major and minor version numbers, answers
 * each of eight questions as the table expects, for systems from Windows 95 to Windows 10.
 */
#include "base/script/WindowsVersion.h"

#include "helpers/MemoryContext.h"

#include <gtest/gtest.h>

namespace {

// Short names for the two platform ids the cases use.
constexpr std::uint32_t kNT = WindowsVersionRecord::NT;
constexpr std::uint32_t k9x = WindowsVersionRecord::Windows9x;

} // namespace

// Notable rows: NT 3.51 counts as NT4, 98 SE shares the numbers of 98, and Server 2003, 7 and 10
// answer true only to isNT.
TEST(WindowsVersion, ClassifiesEachSystem) {
    // Answers in the order isNT, is9x, isNT4, is2000, isXP, is95, is98, isME.
    const struct {
        const char* system;
        std::uint32_t platform, major, minor;
        bool answers[8];
    } cases[] = {
        {"Windows 95", k9x, 4, 0, {false, true, false, false, false, true, false, false}},
        {"Windows 98", k9x, 4, 10, {false, true, false, false, false, false, true, false}},
        {"Windows 98 SE", k9x, 4, 10, {false, true, false, false, false, false, true, false}},
        {"Windows ME", k9x, 4, 90, {false, true, false, false, false, false, false, true}},
        {"Windows NT 3.51", kNT, 3, 51, {true, false, true, false, false, false, false, false}},
        {"Windows NT 4", kNT, 4, 0, {true, false, true, false, false, false, false, false}},
        {"Windows 2000", kNT, 5, 0, {true, false, false, true, false, false, false, false}},
        {"Windows XP", kNT, 5, 1, {true, false, false, false, true, false, false, false}},
        {"Windows Server 2003", kNT, 5, 2, {true, false, false, false, false, false, false, false}},
        {"Windows 7", kNT, 6, 1, {true, false, false, false, false, false, false, false}},
        {"Windows 10", kNT, 10, 0, {true, false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        WindowsVersion v = windowsVersion(c.platform, c.major, c.minor);
        // Gathered in the order of the table's comment, so each index matches a column.
        bool answers[8] = {v.isNT(), v.is9x(), v.isNT4(), v.is2000(), v.isXP(), v.is95(), v.is98(), v.isME()};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(answers[i], c.answers[i]) << c.system << ", answer " << i;
        }
    }
}
