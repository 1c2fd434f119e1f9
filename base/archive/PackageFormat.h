#pragma once

#include "base/archive/ByteSource.h"
#include "base/archive/PackageOverlay.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the reading and the writing of a package share: its sizes, numbers and
// checks. Exception-free, as the reading is.
namespace package_format {

// Far more than any setup folder holds, and small enough that a damaged count
// cannot make the reader hold much.
constexpr std::uint32_t kMaxParts = 4096;
// The block's encoded size, CRC and decoded size.
constexpr std::size_t kBlockEntrySize = 8 + 4 + 8;
// A part's name length, size, CRC and how it is carried; its name between.
constexpr std::size_t kEntryFixedSize = 2 + 8 + 4 + 1;
constexpr std::uint32_t kMaxTableSize = kBlockEntrySize + kMaxParts * (kEntryFixedSize + kMaxPartName);
constexpr std::uint64_t kAlignment = 8;

std::uint32_t crcOf(const void* data, std::size_t size, std::uint32_t crc = 0);
std::uint64_t le(const unsigned char* p, int bytes);
void putLe(std::string& out, std::uint64_t value, int bytes);
// Whether the few bytes from `from` to `to` (at most kAlignment) are zeros.
bool allZero(const ByteSource& file, std::uint64_t from, std::uint64_t to);

// The names must be part names, each once; and no name may be the folder of
// another, which would ask for a file and a folder of one name. Names are
// compared as Windows compares them.
bool namesHoldTogether(const std::vector<std::string>& names);

} // namespace package_format
