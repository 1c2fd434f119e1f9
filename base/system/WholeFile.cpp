/*
 * Reads and writes files in one piece. readWholeFile goes through File and stops at a size limit.
 * readSharedWholeFile reads in 64 KiB blocks while other handles may keep the file open for
 * writing or deletion. writeWholeFile replaces a file's content in blocks of at most 1 MiB. Each
 * failure in writing, from creation to closing, is thrown as FileException with DiskFull.
 */
#include "base/system/WholeFile.h"

#include "base/failure/FileException.h"
#include "base/system/File.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <windows.h>

#include <algorithm>

std::optional<std::string> readWholeFile(const std::string& path, std::uint64_t largest, bool* whole) {
    File file;
    std::uint64_t size = 0;
    if (!file.open(path, File::ReadExisting) || !file.fullSize(size) || size > largest) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::uint32_t got = 0;
    // An empty file counts as complete without a read; otherwise complete is what File::read
    // reports, and the string is cut to the count it gave, so a 100-byte file that yields 60 bytes
    // returns those 60.
    bool complete = size == 0 || file.read(bytes.data(), static_cast<std::uint32_t>(size), got);
    bytes.resize(got);
    if (whole) {
        *whole = complete;
    }
    return bytes;
}

void writeWholeFile(const std::string& path, const std::string& bytes, WriteThrough through) {
    FileHandle file(
        CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        throw FileException(path, FileException::DiskFull);
    }
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Blocks of at most 1 MiB keep each count within a DWORD.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1u << 20));
        DWORD put = 0;
        if (!WriteFile(file.get(), bytes.data() + at, chunk, &put, nullptr) || put != chunk) {
            throw FileException(path, FileException::DiskFull);
        }
        at += put;
    }
    if (through == WriteThrough::ToDisk && !FlushFileBuffers(file.get())) {
        throw FileException(path, FileException::DiskFull);
    }
    // A full disk may show only when the file is closed.
    if (!CloseHandle(file.release())) {
        throw FileException(path, FileException::DiskFull);
    }
}

std::optional<std::string> readSharedWholeFile(const std::string& path) {
    FileHandle file(CreateFileW(widen(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
    return bytes;
}
