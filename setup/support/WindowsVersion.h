#pragma once

#include <windows.h>

// The version of the running Windows, read once, and the questions the setup
// program asks of it.
class WindowsVersion {
public:
    // Throws WinException "Couldn't check Windows version" when no version
    // record can be read.
    WindowsVersion();
    // A given record, as another system would report it.
    WindowsVersion(const OSVERSIONINFOEXA& record, bool extended);

    bool isNT() const { return record.dwPlatformId == VER_PLATFORM_WIN32_NT; }
    bool is9x() const { return record.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS; }
    bool isNT4() const { return isNT() && record.dwMajorVersion <= 4; }
    bool is2000() const { return isNT() && record.dwMajorVersion == 5 && record.dwMinorVersion == 0; }
    bool isXP() const { return isNT() && record.dwMajorVersion == 5 && record.dwMinorVersion == 1; }
    bool is95() const { return is9x() && record.dwMajorVersion == 4 && record.dwMinorVersion == 0; }
    bool is98() const { return is9x() && record.dwMajorVersion == 4 && record.dwMinorVersion == 10; }
    bool isME() const { return is9x() && record.dwMajorVersion == 4 && record.dwMinorVersion == 90; }

    bool isExtended() const { return extended; }
    const OSVERSIONINFOEXA& versionRecord() const { return record; }

private:
    bool extended = false;
    OSVERSIONINFOEXA record = {};
};
