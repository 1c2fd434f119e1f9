/*
 * Reads the running system's version record once, trying the extended record first and falling
 * back to the plain one.
 */
#include "WindowsVersion.h"

#include "WinException.h"

WindowsVersion::WindowsVersion() {
    record.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    // The size field tells GetVersionExA which record to fill. extended records whether the extra
    // fields are valid.
    extended = GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record)) != FALSE;
    if (!extended) {
        // Systems before NT 4 SP6 know only the plain record.
        record.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&record))) {
            throw WinException("Couldn't check Windows version");
        }
    }
}

WindowsVersion::WindowsVersion(const OSVERSIONINFOEXA& record, bool extended) : extended(extended), record(record) {}
