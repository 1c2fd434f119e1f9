#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A 16-colour bitmap stored with BI_RLE4 compression, as a bitmap resource
// holds it: a BITMAPINFOHEADER, the palette and the codes, without a file
// header. Only what a program can trust is returned: a damaged bitmap is
// refused as a whole rather than shown in part.

struct PaletteColour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<PaletteColour> palette;
    // One palette index a pixel, the top row first. Pixels the codes skip
    // (a delta, an end of line or of the bitmap) are 0, as Windows leaves them.
    std::vector<std::uint8_t> indices;

    std::uint8_t at(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
};

enum class Rle4Result {
    Decoded,
    // Not a bottom-up 4-bit BI_RLE4 bitmap of a sensible size, or its
    // palette is cut off.
    UnsupportedHeader,
    // The codes end before the end of the bitmap.
    Truncated,
    // A run, an absolute stretch or a delta goes past the edge of the picture,
    // or a pixel names a colour the palette lacks.
    OutOfBounds,
};

// The largest picture accepted, so that a damaged header cannot ask for
// gigabytes: 4096 x 4096 pixels.
constexpr long long kMaxRle4Pixels = 4096LL * 4096;

// Decodes the codes of a bottom-up picture of the given size into palette
// indices, top row first; colours is the palette's length, which every index
// must stay below. Codes after the end of the bitmap are ignored.
Rle4Result decodeRle4(const std::uint8_t* codes, std::size_t size, int width, int height, int colours,
                      std::vector<std::uint8_t>& indices);

// Reads a whole bitmap resource: header, palette and codes.
Rle4Result readRle4Bitmap(const std::uint8_t* data, std::size_t size, IndexedPicture& picture);
