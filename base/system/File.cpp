/*
 * Opens, sizes and reads a file through Win32 calls and turns each outcome into a bool rather than
 * an exception. open closes any earlier handle first, so a failed open leaves the object closed.
 * size and fullSize zero their output before any check. read reports a short read as a failure but
 * still gives the count it got.
 */
#include "base/system/File.h"

#include "base/system/WideText.h"
#include "base/text/Path.h"

bool File::open(const char* folder, const char* name, int mode) {
    return open(joinPath(folder ? folder : "", name), mode);
}

bool File::open(const std::string& path, int mode) {
    close();
    DWORD access;
    DWORD disposition;
    switch (mode) {
    case ReadExisting:
        access = GENERIC_READ;
        disposition = OPEN_EXISTING;
        break;
    case ReadWriteExisting:
        access = GENERIC_READ | GENERIC_WRITE;
        disposition = OPEN_EXISTING;
        break;
    case WriteExisting:
        access = GENERIC_WRITE;
        disposition = OPEN_EXISTING;
        break;
    case CreateAlways:
        access = GENERIC_WRITE;
        disposition = CREATE_ALWAYS;
        break;
    default:
        return false;
    }
    // Other processes may read the file while it is open, but may not write or delete it.
    handle.reset(CreateFileW(widen(path).c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                             nullptr));
    return isOpen();
}

bool File::size(std::uint32_t& size) const {
    size = 0;
    if (!isOpen()) {
        return false;
    }
    // Only the low 32 bits are used: the files read this way are small texts.
    DWORD low = GetFileSize(handle.get(), nullptr);
    // The high half is not asked for, so a file of 4 GiB or more yields only its low 32 bits: a 5
    // GiB file reads as 1 GiB. A low half equal to INVALID_FILE_SIZE is taken as failure.
    if (low == INVALID_FILE_SIZE) {
        return false;
    }
    size = low;
    return true;
}

bool File::fullSize(std::uint64_t& size) const {
    size = 0;
    LARGE_INTEGER whole = {};
    if (!isOpen() || !GetFileSizeEx(handle.get(), &whole)) {
        return false;
    }
    size = static_cast<std::uint64_t>(whole.QuadPart);
    return true;
}

bool File::read(void* buffer, std::uint32_t count, std::uint32_t& bytesRead) {
    bytesRead = 0;
    if (!isOpen()) {
        return false;
    }
    DWORD got = 0;
    BOOL ok = ReadFile(handle.get(), buffer, count, &got, nullptr);
    bytesRead = got;
    // A read that stops early, at the end of the file for one, returns false, yet bytesRead holds
    // what arrived: asking 100 bytes of a 60-byte file gives false and 60.
    return ok && got == count;
}
