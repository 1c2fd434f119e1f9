#include "base/system/WholeFile.h"

#include "base/failure/FileException.h"
#include "base/system/File.h"

#include <fstream>

std::optional<std::string> readWholeFile(const std::string& path, std::uint64_t largest, bool* whole) {
    File file;
    std::uint64_t size = 0;
    if (!file.open(path, File::ReadExisting) || !file.fullSize(size) || size > largest) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::uint32_t got = 0;
    bool complete = size == 0 || file.read(bytes.data(), static_cast<std::uint32_t>(size), got);
    bytes.resize(got);
    if (whole) {
        *whole = complete;
    }
    return bytes;
}

void writeWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw FileException(path, FileException::DiskFull);
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A full disk may show only when the last bytes are flushed.
    file.close();
    if (!file) {
        throw FileException(path, FileException::DiskFull);
    }
}
