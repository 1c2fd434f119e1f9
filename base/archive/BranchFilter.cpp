#include "base/archive/BranchFilter.h"

#include <cstdint>

namespace {

// Displacements whose target lies within this many bytes of the data's start
// are converted; others, and bytes that only look like a call, are left
// alone or moved within the same range, so that each direction undoes the
// other exactly.
constexpr std::int64_t kSpan = std::int64_t{1} << 24;

std::int32_t read32(const unsigned char* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

void write32(unsigned char* p, std::int64_t value) {
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// Relative r at place p, with r in [-p, kSpan): absolute a = r + p lies in
// [0, kSpan + p). The pieces [-p, kSpan - p) and [kSpan - p, kSpan) are
// swapped to [0, kSpan) and [-p, 0), a one-to-one map of [-p, kSpan) onto
// itself; everything else stays.
template <bool toAbsolute> void convert(unsigned char* data, std::size_t size) {
    if (size < 5) {
        return;
    }
    for (std::size_t i = 0; i + 5 <= size;) {
        if (data[i] != 0xE8 && data[i] != 0xE9) {
            ++i;
            continue;
        }
        const std::int64_t place = static_cast<std::int64_t>(i % static_cast<std::size_t>(kSpan));
        const std::int64_t value = read32(data + i + 1);
        if (value >= -place && value < kSpan) {
            std::int64_t converted;
            if (toAbsolute) {
                converted = value < kSpan - place ? value + place : value - kSpan;
            } else {
                converted = value >= 0 ? value - place : value + kSpan;
            }
            write32(data + i + 1, converted);
        }
        i += 5;
    }
}

} // namespace

void x86BranchesToAbsolute(unsigned char* data, std::size_t size) {
    convert<true>(data, size);
}

void x86BranchesToRelative(unsigned char* data, std::size_t size) {
    convert<false>(data, size);
}
