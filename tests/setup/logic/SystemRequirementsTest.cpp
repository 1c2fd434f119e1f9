/*
 * Tests checkSystemRequirements against a table of Windows versions and [SYSTEM_REQUIREMENTS]
 * settings. Each case builds a context whose product is Demo and whose language has string 1 as
 * the caption, 21 as the refusal text and 22 as the warning text, with %1 standing for the Windows
 * name. The verdict's proceed flag and its boxes, at most one per case, are compared with the
 * table entry. A second test shows how many placeholders get replaced.
 */
#include "setup/logic/SystemRequirements.h"
#include "base/script/SetupContext.h"
#include "base/script/WindowsVersion.h"

#include "helpers/MemoryContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One expected box, where refusal is true for the refusing text (21) and false for the warning
// (22).
struct Box {
    std::string text;
    std::string caption;
    bool refusal;
};

// Platform ids handed to windowsVersion with a major and minor number.
constexpr std::uint32_t kNT = WindowsVersionRecord::NT;
constexpr std::uint32_t k9x = WindowsVersionRecord::Windows9x;

// String 1 keeps %ProductName% unexpanded in the caption the tests expect.
const char* const kLanguage = "[STRINGS]\r\n1=Setup of %ProductName%\r\n"
                              "21=This program does not run on %1.\r\n22=This program was not tested on %1.\r\n";

struct Case {
    const char* name;
    const char* requirements;
    std::uint32_t platform, major, minor;
    bool goesOn;
    std::vector<Box> boxes;
};

// An allowed version, by AnyWindows or its own key set to Y, y, 1 or Yes, passes with no box.
// Otherwise the version is named in a box that refuses and stops only when AbortInstallation is
// set to Y or Yes; N or no key warns and goes on. 9x 4.0, 4.10 and 4.90 are 95, 98 and ME, and NT
// 5.0 and 5.1 are 2000 and XP. NT 3.51 is named NT4, while NT 5.2 and 6.0 get no box even with
// AbortInstallation.
const Case kCases[] = {
    {"any Windows allowed", "AnyWindows=Y\r\nAbortInstallation=Y\r\n", k9x, 4, 10, true, {}},
    {"98 not allowed: warning",
     "AbortInstallation=N\r\n",
     k9x,
     4,
     10,
     true,
     {{"This program was not tested on Windows 98.", "Setup of %ProductName%", false}}},
    {"98 not allowed: refusal",
     "AbortInstallation=Yes\r\n",
     k9x,
     4,
     10,
     false,
     {{"This program does not run on Windows 98.", "Setup of %ProductName%", true}}},
    {"XP allowed", "WindowsXP=1\r\nAbortInstallation=Y\r\n", kNT, 5, 1, true, {}},
    {"XP not allowed",
     "Windows2000=Y\r\nAbortInstallation=Y\r\n",
     kNT,
     5,
     1,
     false,
     {{"This program does not run on Windows XP.", "Setup of %ProductName%", true}}},
    {"5.2 belongs to no class", "AbortInstallation=Y\r\n", kNT, 5, 2, true, {}},
    {"6.0 belongs to no class", "AbortInstallation=Y\r\n", kNT, 6, 0, true, {}},
    {"95", "", k9x, 4, 0, true, {{"This program was not tested on Windows 95.", "Setup of %ProductName%", false}}},
    {"ME", "", k9x, 4, 90, true, {{"This program was not tested on Windows ME.", "Setup of %ProductName%", false}}},
    {"NT 3.51 counts as NT4",
     "",
     kNT,
     3,
     51,
     true,
     {{"This program was not tested on Windows NT4.", "Setup of %ProductName%", false}}},
    {"2000",
     "WindowsXP=Y\r\n",
     kNT,
     5,
     0,
     true,
     {{"This program was not tested on Windows 2000.", "Setup of %ProductName%", false}}},
    {"98 SE is 98", "Windows98=y\r\nAbortInstallation=Y\r\n", k9x, 4, 10, true, {}},
};

} // namespace

TEST(SystemRequirementsTest, ShowsAtMostOneBoxAndRefusesOnlyWhenAsked) {
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.name);
        // The case's requirement lines follow the section header, so an empty string leaves the
        // section with no keys.
        auto context = makeContext(std::string("[GENERAL_INFO]\r\nProductName=Demo\r\n[SYSTEM_REQUIREMENTS]\r\n") +
                                       test.requirements,
                                   kLanguage);
        RequirementsVerdict verdict =
            checkSystemRequirements(*context, windowsVersion(test.platform, test.major, test.minor));
        EXPECT_EQ(verdict.proceed, test.goesOn);
        ASSERT_EQ(verdict.boxes.size(), test.boxes.size());
        for (size_t i = 0; i < verdict.boxes.size(); ++i) {
            EXPECT_EQ(verdict.boxes[i].text, test.boxes[i].text);
            EXPECT_EQ(verdict.boxes[i].caption, test.boxes[i].caption); // language texts are never expanded
            EXPECT_EQ(verdict.boxes[i].refusal, test.boxes[i].refusal);
        }
    }
}

// With a text of "%1, %1!", only the first %1 becomes "Windows 95" and the second stays as
// written.
TEST(SystemRequirementsTest, OnlyTheFirstPlaceholderIsReplaced) {
    auto context =
        makeContext("[SYSTEM_REQUIREMENTS]\r\nAbortInstallation=Y\r\n", "[STRINGS]\r\n1=Setup\r\n21=%1, %1!\r\n");
    RequirementsVerdict verdict = checkSystemRequirements(*context, windowsVersion(k9x, 4, 0));
    ASSERT_EQ(verdict.boxes.size(), 1u);
    EXPECT_EQ(verdict.boxes[0].text, "Windows 95, %1!");
}
