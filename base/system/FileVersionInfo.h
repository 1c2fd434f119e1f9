#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The version resource of an executable or DLL. The file is read as data: no
// code of it runs. Any failure leaves the object invalid.
class FileVersionInfo {
public:
    FileVersionInfo() = default;
    explicit FileVersionInfo(const std::string& path);
    virtual ~FileVersionInfo() = default;

    bool valid = false;
    VS_FIXEDFILEINFO fixed = {};
    std::uint16_t language = 0;
    std::uint16_t codePage = 1252;

    // major * 65536 + minor, and build * 65536 + revision.
    std::uint32_t fileVersionHigh() const { return fixed.dwFileVersionMS; }
    std::uint32_t fileVersionLow() const { return fixed.dwFileVersionLS; }

private:
    std::vector<unsigned char> block;
};
