/*
 * Builds the registry value records of the product's Add/Remove Programs entry. Each record is
 * decoded from the same fields a "value,HKLM,..." line gives, through decodeRegistryFields. The
 * optional details are left out when empty, the icon gets an index when it lacks one, the size is
 * turned into rounded-up kilobytes, and the date is given as digits.
 */
#include "base/records/AddRemovePrograms.h"

#include "base/text/Numbers.h"

#include <cctype>

namespace {

RegistryRecord valueRecord(const std::string& keyPath, const std::string& name, const char* type,
                           const std::string& data) {
    return decodeRegistryFields({"value", "HKLM", keyPath, name, type, data});
}

std::string hexadecimal(std::uint64_t value) {
    return hexadecimalText(value);
}

} // namespace

std::string displayIconOf(const std::string& icon) {
    // Only the text after the last comma is tested. "C:\My,App\a.exe" gets ",0" because
    // "App\a.exe" is not an index, while "a.exe,3" and "a.exe,-2" are kept. "a.exe," becomes
    // "a.exe,,0", and "a.exe,-" is not kept either, because no digit follows the sign.
    std::string::size_type comma = icon.rfind(',');
    if (comma != std::string::npos && comma + 1 < icon.size()) {
        std::string::size_type digits = comma + 1;
        if (icon[digits] == '-') {
            ++digits;
        }
        bool index = digits < icon.size();
        for (std::string::size_type at = digits; at < icon.size(); ++at) {
            index = index && std::isdigit(static_cast<unsigned char>(icon[at]));
        }
        if (index) {
            return icon;
        }
    }
    return icon + ",0";
}

std::vector<RegistryRecord> addRemoveProgramsDetails(const std::string& keyPath,
                                                     const AddRemoveProgramsDetails& details) {
    std::vector<RegistryRecord> records;
    if (!details.version.empty()) {
        records.push_back(valueRecord(keyPath, "DisplayVersion", "S", details.version));
    }
    if (!details.publisher.empty()) {
        records.push_back(valueRecord(keyPath, "Publisher", "S", details.publisher));
    }
    // Unlike the version and publisher, InstallLocation and DisplayIcon are written even when
    // empty; an empty icon becomes ",0".
    records.push_back(valueRecord(keyPath, "InstallLocation", "S", details.installLocation));
    records.push_back(valueRecord(keyPath, "DisplayIcon", "S", displayIconOf(details.icon)));
    // The quiet command is the uninstall command with " -s" appended.
    records.push_back(valueRecord(keyPath, "QuietUninstallString", "S", details.uninstallCommand + " -s"));
    records.push_back(valueRecord(keyPath, "NoModify", "D", "1"));
    records.push_back(valueRecord(keyPath, "NoRepair", "D", "1"));
    return records;
}

RegistryRecord estimatedSizeRecord(const std::string& keyPath, std::uint64_t bytes) {
    // The size is rounded up to whole kilobytes: 1024 bytes give 1 and 1025 bytes give 2, while 0
    // bytes give 0. The result is then capped to what a DWORD holds.
    std::uint64_t kilobytes = bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
    if (kilobytes > 0xFFFFFFFFull) {
        kilobytes = 0xFFFFFFFFull;
    }
    // The DWORD's data is given as hexadecimal text.
    return valueRecord(keyPath, "EstimatedSize", "D", hexadecimal(kilobytes));
}

RegistryRecord installDateRecord(const std::string& keyPath, int year, int month, int day) {
    // The system's date: no part is negative.
    return valueRecord(keyPath, "InstallDate", "S",
                       decimalText(static_cast<unsigned>(year), 4) + decimalText(static_cast<unsigned>(month), 2) +
                           decimalText(static_cast<unsigned>(day), 2));
}
