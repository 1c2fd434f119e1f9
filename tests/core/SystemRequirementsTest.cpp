/*
 * Drives checkSystemRequirements through a table of script settings and faked Windows versions,
 * and catches each message box through a callback instead of showing it. Each case builds a
 * ScriptedContext from a [SYSTEM_REQUIREMENTS] section and a language whose strings 21 and 22 hold
 * the refusal and warning texts with a %1 placeholder. The expected result of a case is whether
 * setup goes on, plus the exact text, caption and style of every box. A second test pins down
 * replaceFirstPlaceholder, both alone and through a refusal text.
 */
#include "core/SystemRequirements.h"
#include "helpers/ScriptedContext.h"
#include "support/WindowsVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Box {
    std::string text;
    std::string caption;
    UINT style;
};

// Only the platform, major and minor fields are set; every other field of the record stays zero.
WindowsVersion version(DWORD platform, DWORD major, DWORD minor) {
    OSVERSIONINFOEXA record = {};
    record.dwOSVersionInfoSize = sizeof record;
    record.dwPlatformId = platform;
    record.dwMajorVersion = major;
    record.dwMinorVersion = minor;
    return WindowsVersion(record, true);
}

// String 1 becomes the box caption and string 21 the refusal text; %ProductName% stays unexpanded
// in the caption.
const char* const kLanguage = "[STRINGS]\r\n1=Setup of %ProductName%\r\n"
                              "21=This program does not run on %1.\r\n22=This program was not tested on %1.\r\n";

// An empty `boxes` means that no box may appear for that case.
struct Case {
    const char* name;
    const char* requirements;
    DWORD platform, major, minor;
    bool goesOn;
    std::vector<Box> boxes;
};

// The table shows four rules. A version class the script allows shows nothing. A class it does not
// allow warns (MB_ICONWARNING), or refuses with MB_ICONERROR only when AbortInstallation is set;
// both "Y" and "Yes" refuse, and "N" only warns. Versions 5.2 and 6.0 fall in no class, so nothing
// is shown even with AbortInstallation=Y. Case does not matter in "Windows98=y".
const Case kCases[] = {
    {"any Windows allowed", "AnyWindows=Y\r\nAbortInstallation=Y\r\n", VER_PLATFORM_WIN32_WINDOWS, 4, 10, true, {}},
    {"98 not allowed: warning",
     "AbortInstallation=N\r\n",
     VER_PLATFORM_WIN32_WINDOWS,
     4,
     10,
     true,
     {{"This program was not tested on Windows 98.", "Setup of %ProductName%", MB_ICONWARNING | MB_OK}}},
    {"98 not allowed: refusal",
     "AbortInstallation=Yes\r\n",
     VER_PLATFORM_WIN32_WINDOWS,
     4,
     10,
     false,
     {{"This program does not run on Windows 98.", "Setup of %ProductName%", MB_ICONERROR | MB_OK}}},
    {"XP allowed", "WindowsXP=1\r\nAbortInstallation=Y\r\n", VER_PLATFORM_WIN32_NT, 5, 1, true, {}},
    {"XP not allowed",
     "Windows2000=Y\r\nAbortInstallation=Y\r\n",
     VER_PLATFORM_WIN32_NT,
     5,
     1,
     false,
     {{"This program does not run on Windows XP.", "Setup of %ProductName%", MB_ICONERROR | MB_OK}}},
    {"5.2 belongs to no class", "AbortInstallation=Y\r\n", VER_PLATFORM_WIN32_NT, 5, 2, true, {}},
    {"6.0 belongs to no class", "AbortInstallation=Y\r\n", VER_PLATFORM_WIN32_NT, 6, 0, true, {}},
    {"95",
     "",
     VER_PLATFORM_WIN32_WINDOWS,
     4,
     0,
     true,
     {{"This program was not tested on Windows 95.", "Setup of %ProductName%", MB_ICONWARNING | MB_OK}}},
    {"ME",
     "",
     VER_PLATFORM_WIN32_WINDOWS,
     4,
     90,
     true,
     {{"This program was not tested on Windows ME.", "Setup of %ProductName%", MB_ICONWARNING | MB_OK}}},
    {"NT 3.51 counts as NT4",
     "",
     VER_PLATFORM_WIN32_NT,
     3,
     51,
     true,
     {{"This program was not tested on Windows NT4.", "Setup of %ProductName%", MB_ICONWARNING | MB_OK}}},
    {"2000",
     "WindowsXP=Y\r\n",
     VER_PLATFORM_WIN32_NT,
     5,
     0,
     true,
     {{"This program was not tested on Windows 2000.", "Setup of %ProductName%", MB_ICONWARNING | MB_OK}}},
    {"98 SE is 98", "Windows98=y\r\nAbortInstallation=Y\r\n", VER_PLATFORM_WIN32_WINDOWS, 4, 10, true, {}},
};

} // namespace

// SCOPED_TRACE puts the case name on every failure inside the loop.
TEST(SystemRequirementsTest, ShowsAtMostOneBoxAndRefusesOnlyWhenAsked) {
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.name);
        ScriptedContext context(std::string("[GENERAL_INFO]\r\nProductName=Demo\r\n[SYSTEM_REQUIREMENTS]\r\n") +
                                    test.requirements,
                                kLanguage);
        std::vector<Box> shown;
        bool goesOn = checkSystemRequirements(context.context(), version(test.platform, test.major, test.minor),
                                              [&](HWND owner, const char* text, const char* caption, UINT style) {
                                                  EXPECT_EQ(owner, nullptr);
                                                  shown.push_back({text, caption, style});
                                                  return IDOK;
                                              });
        EXPECT_EQ(goesOn, test.goesOn);
        // ASSERT rather than EXPECT, so the index loop below never reads past the shorter vector.
        ASSERT_EQ(shown.size(), test.boxes.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, test.boxes[i].text);
            EXPECT_EQ(shown[i].caption, test.boxes[i].caption); // language texts are never expanded
            EXPECT_EQ(shown[i].style, test.boxes[i].style);
        }
    }
}

TEST(SystemRequirementsTest, OnlyTheFirstPlaceholderIsReplaced) {
    // Only the first %1 is replaced, text without %1 comes back unchanged, and an empty
    // replacement simply removes the placeholder.
    EXPECT_EQ(replaceFirstPlaceholder("%1 is not %1", "Windows ME"), "Windows ME is not %1");
    EXPECT_EQ(replaceFirstPlaceholder("no placeholder", "Windows ME"), "no placeholder");
    EXPECT_EQ(replaceFirstPlaceholder("%1", ""), "");

    // Windows 95 is not allowed and AbortInstallation=Y is set, so string 21 "%1, %1!" is shown
    // with only its first placeholder filled.
    ScriptedContext context("[SYSTEM_REQUIREMENTS]\r\nAbortInstallation=Y\r\n",
                            "[STRINGS]\r\n1=Setup\r\n21=%1, %1!\r\n");
    std::string text;
    checkSystemRequirements(context.context(), version(VER_PLATFORM_WIN32_WINDOWS, 4, 0),
                            [&](HWND, const char* shown, const char*, UINT) {
                                text = shown;
                                return IDOK;
                            });
    EXPECT_EQ(text, "Windows 95, %1!");
}
