#include "base/system/TextFile.h"

#include "base/failure/FileException.h"

#include <fstream>

void writeTextFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw FileException(path, FileException::DiskFull);
    }
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A full disk may show only when the last bytes are flushed.
    file.close();
    if (!file) {
        throw FileException(path, FileException::DiskFull);
    }
}
