#pragma once

#include <cstdint>

// What a Windows system reports of its version, as plain values.
struct WindowsVersionRecord {
    // The platform identifiers of the system's version record.
    enum Platform : std::uint32_t { Win32s = 0, Windows9x = 1, NT = 2 };

    std::uint32_t platformId = NT;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
};

// The questions the setup program asks of a Windows version. The record comes
// from the running system (currentWindowsVersion) or from a test.
class WindowsVersion {
public:
    WindowsVersion() = default;
    // extended: the system filled the extended record (NT 4 SP6 and later, 98, ME).
    explicit WindowsVersion(const WindowsVersionRecord& record, bool extended = true)
        : extended(extended), record(record) {}

    bool isNT() const { return record.platformId == WindowsVersionRecord::NT; }
    bool is9x() const { return record.platformId == WindowsVersionRecord::Windows9x; }
    bool isNT4() const { return isNT() && record.major <= 4; }
    bool is2000() const { return isNT() && record.major == 5 && record.minor == 0; }
    bool isXP() const { return isNT() && record.major == 5 && record.minor == 1; }
    bool is95() const { return is9x() && record.major == 4 && record.minor == 0; }
    bool is98() const { return is9x() && record.major == 4 && record.minor == 10; }
    bool isME() const { return is9x() && record.major == 4 && record.minor == 90; }

    bool isExtended() const { return extended; }
    const WindowsVersionRecord& versionRecord() const { return record; }

private:
    bool extended = false;
    WindowsVersionRecord record;
};
