/*
 * Reads the launcher's own file at given offsets: its size is taken once on opening and bounds
 * every read, which goes in pieces of at most 1 MiB.
 */
#include "setup/launcher/OwnFile.h"

namespace {

constexpr std::size_t kChunk = 1 << 20;

} // namespace

OwnFile::OwnFile(const std::wstring& path)
    : handle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr)) {
    LARGE_INTEGER size = {};
    if (handle && GetFileSizeEx(handle.get(), &size)) {
        bytes = static_cast<std::uint64_t>(size.QuadPart);
    }
}

bool OwnFile::read(std::uint64_t offset, void* buffer, std::size_t count) const {
    // Checked without adding, so nothing overflows: with 100 bytes, offset 90 and count 20 fail
    // because 20 > 10.
    if (offset > bytes || count > bytes - offset) {
        return false;
    }
    char* into = static_cast<char*>(buffer);
    while (count > 0) {
        // A place of its own for each read: no file pointer is shared.
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD read = 0;
        const DWORD asked = static_cast<DWORD>(count < kChunk ? count : kChunk);
        // A read of 0 bytes means the file ended early, and without this check the loop would
        // never finish.
        if (!ReadFile(handle.get(), into, asked, &read, &at) || read == 0) {
            return false;
        }
        into += read;
        offset += read;
        count -= read;
    }
    return true;
}
