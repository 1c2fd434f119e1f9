/*
 * Reads and writes whole files as raw bytes by UTF-8 paths, in binary mode so that no line end is
 * changed on the way.
 */
#include "setupkit/inputs/FileBytes.h"

#include "base/text/Utf8Path.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::optional<std::string> readFileBytes(const std::string& path) {
    std::ifstream in(pathOfUtf8(path), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // Copies the whole file in one step; an empty file gives an empty string, and only a read
    // error, caught by bad() below, gives none.
    bytes << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes.str();
}

bool writeFileBytes(const std::string& path, const std::string& bytes) {
    std::error_code ignored; // a folder that cannot be made fails the write below
    std::filesystem::create_directories(pathOfUtf8(path).parent_path(), ignored);
    std::ofstream out(pathOfUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream state after close reflects a failed open, write or flush, so true means every
    // byte was written.
    return static_cast<bool>(out);
}
