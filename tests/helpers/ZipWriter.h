#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of a zip archive that a test writes for itself.
struct ZipEntry {
    std::string name;
    std::string data;
    std::uint16_t date = dosDate(2002, 3, 4);
    std::uint16_t time = dosTime(10, 20, 30);
    bool deflate = true;
    bool wrongCrc = false; // the stored CRC does not match the data
    // The stored (compressed) data loses that many bytes at its end, while
    // the headers still declare the whole data's size and CRC: an entry that
    // ends early.
    std::size_t missingBytes = 0;

    static std::uint16_t dosDate(int year, int month, int day) {
        return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    }
    static std::uint16_t dosTime(int hour, int minute, int second) {
        return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
    }
};

// The bytes of a zip archive with the entries in order.
std::string zipBytes(const std::vector<ZipEntry>& entries);

// Writes zipBytes to a file; throws std::runtime_error when the file cannot
// be written.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries);
