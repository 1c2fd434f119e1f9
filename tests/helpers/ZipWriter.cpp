/*
 * Builds zip archives with setupkit's own record and archive writers, first damaging each record
 * as its ZipEntry asks.
 */
#include "helpers/ZipWriter.h"

#include "setupkit/packing/ZipWriting.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

std::string zipBytes(const std::vector<ZipEntry>& entries) {
    std::vector<ZipRecord> records;
    for (const ZipEntry& entry : entries) {
        // The DOS date goes in the high 16 bits and the time in the low 16.
        ZipRecord record = zipRecord(entry.name, entry.data, std::uint32_t{entry.date} << 16 | entry.time,
                                     entry.deflate ? ZipMethod::Deflated : ZipMethod::Stored);
        // The damage a test asks for, done to an entry written as setupkit writes it.
        if (entry.wrongCrc) {
            // XOR with a nonzero mask always changes the CRC, so it never matches the data.
            record.crc ^= 0x5A5A5A5A;
        }
        // Clamped to the data's size, so asking for more bytes than exist empties the data instead
        // of underflowing.
        record.data.resize(record.data.size() - std::min(entry.missingBytes, record.data.size()));
        records.push_back(std::move(record));
    }
    return zipArchive(records);
}

void writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    std::string bytes = zipBytes(entries);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}
