/*
 * Tests the helpers that build registry records for the platform's list of installed programs: the
 * DisplayIcon value, the EstimatedSize and InstallDate values, and the optional details, which
 * leave out empty fields.
 */
#include "base/records/AddRemovePrograms.h"

#include <gtest/gtest.h>

namespace {
const std::string kKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool";
}

TEST(AddRemovePrograms, TheIconNamesItsIndexOnce) {
    const struct {
        const char* icon;
        const char* value;
    } cases[] = {
        {"C:\\Tool\\tool.exe", "C:\\Tool\\tool.exe,0"},
        {"C:\\Tool\\tool.exe,2", "C:\\Tool\\tool.exe,2"},
        {"C:\\Tool\\tool.exe,-101", "C:\\Tool\\tool.exe,-101"},
        {"C:\\Foo, Inc\\tool.exe", "C:\\Foo, Inc\\tool.exe,0"}, // a comma in the folder is no index
        {"C:\\Tool\\tool.exe,", "C:\\Tool\\tool.exe,,0"},
        {"C:\\Tool\\tool.exe,-", "C:\\Tool\\tool.exe,-,0"},
    };
    // displayIconOf appends ,0 unless the text after the last comma is a whole number, with an
    // optional minus; an empty or sign-only suffix counts as no index.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        EXPECT_EQ(displayIconOf(c.icon), c.value);
    }
}

TEST(AddRemovePrograms, SizeInKilobytesRoundedUpAndTheDayOfTheInstallation) {
    const struct {
        std::uint64_t bytes;
        const char* data; // hexadecimal, as a DWORD line holds it
    } sizes[] = {
        {0, "0"}, {1, "1"}, {1024, "1"}, {1025, "2"}, {4831838208ull, "480000"}, {~0ull, "ffffffff"},
    };
    // Bytes are divided by 1024 and rounded up, then written in lowercase hexadecimal: 4831838208
    // bytes give 4718592, 0x480000, and any result beyond 32 bits stops at ffffffff.
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.bytes);
        RegistryRecord record = estimatedSizeRecord(kKey, size.bytes);
        EXPECT_EQ(record.kind, RegistryRecord::Value);
        EXPECT_EQ(record.path, kKey);
        EXPECT_EQ(record.name, "EstimatedSize");
        EXPECT_EQ(record.valueType, "D");
        EXPECT_EQ(record.data, size.data);
    }
    // The date is a string value of four-digit year, then month and day padded to two digits.
    RegistryRecord date = installDateRecord(kKey, 2026, 3, 7);
    EXPECT_EQ(date.name, "InstallDate");
    EXPECT_EQ(date.valueType, "S");
    EXPECT_EQ(date.data, "20260307");
}

TEST(AddRemovePrograms, AnEmptyVersionOrPublisherIsLeftOut) {
    AddRemoveProgramsDetails details;
    details.installLocation = "C:\\Tool";
    details.icon = "C:\\Tool\\uninstall.exe";
    details.uninstallCommand = "\"C:\\Tool\\uninstall.exe\"";
    std::vector<std::string> names;
    // No version or publisher is given, so only these five names come out, in this order.
    for (const RegistryRecord& record : addRemoveProgramsDetails(kKey, details)) {
        names.push_back(record.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"InstallLocation", "DisplayIcon", "QuietUninstallString", "NoModify",
                                               "NoRepair"}));
}
