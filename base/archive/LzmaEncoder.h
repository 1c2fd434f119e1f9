#pragma once

#include <cstddef>
#include <string>

// Encodes bytes as the raw LZMA stream lzmaDecode reads (properties lc 3,
// lp 0, pb 2), looking for matches up to kLzmaWindow bytes back.
std::string lzmaEncode(const unsigned char* data, std::size_t size);

constexpr std::size_t kLzmaWindow = std::size_t{1} << 23;
