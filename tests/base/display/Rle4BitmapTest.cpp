/*
 * Decodes 4-bit run-length encoded bitmaps: decodeRle4 turns a code stream into one palette index
 * a pixel, and readRle4Bitmap parses a whole bitmap resource of header, palette and codes into an
 * IndexedPicture. resource builds such bytes for the tests, and rowsOf prints indices as
 * hexadecimal rows so that expected pictures read as text. Accepted input is checked pixel by
 * pixel, and every refusal must also leave the output empty.
 */
#include "base/display/Rle4Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A picture as rows of hexadecimal digits, top row first.
std::string rowsOf(const std::vector<std::uint8_t>& indices, int width) {
    std::string text;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0 && i % width == 0)
            text += '/';
        text += "0123456789abcdef"[indices[i]];
    }
    return text;
}

// Least significant byte first, so 40 becomes 28 00 00 00.
void appendUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A bitmap resource: header, palette (colour i is {i, 2i, 3i}) and codes.
std::vector<std::uint8_t> resource(std::int32_t width, std::int32_t height, std::uint32_t colours,
                                   const std::vector<std::uint8_t>& codes, std::uint16_t bitCount = 4,
                                   std::uint32_t compression = 2) {
    std::vector<std::uint8_t> out;
    // The 40-byte info header, field by field: size, width, height, planes and bit count as two
    // 16-bit values, compression 2 for 4-bit runs, size of the codes, two resolutions, colours
    // used and colours important.
    appendUint32(out, 40);
    appendUint32(out, static_cast<std::uint32_t>(width));
    appendUint32(out, static_cast<std::uint32_t>(height));
    out.insert(out.end(), {1, 0, static_cast<std::uint8_t>(bitCount), static_cast<std::uint8_t>(bitCount >> 8)});
    appendUint32(out, compression);
    appendUint32(out, static_cast<std::uint32_t>(codes.size()));
    appendUint32(out, 2835);
    appendUint32(out, 2835);
    appendUint32(out, colours);
    appendUint32(out, colours);
    // Palette entries go blue, green, red, then a zero byte, so colour 2 reads back as red 2,
    // green 4, blue 6; a count of 0 writes all sixteen.
    for (std::uint32_t i = 0; i < (colours == 0 ? 16 : colours); ++i)
        out.insert(out.end(), {static_cast<std::uint8_t>(3 * i), static_cast<std::uint8_t>(2 * i),
                               static_cast<std::uint8_t>(i), 0});
    out.insert(out.end(), codes.begin(), codes.end());
    return out;
}

} // namespace

// A code is a count and a byte of two colours, high digit first, used in turn, so 5, 0x12 paints 1
// 2 1 2 1. A zero count escapes: 0 0 ends the line, 0 1 ends the bitmap, 0 2 dx dy moves right and
// up, and any other second byte n copies the n digits that follow, their bytes padded to an even
// number. The first row decoded is the bottom one.
TEST(Rle4BitmapTest, CodesDecodeIntoTheirPixels) {
    // Pictures of 5 x 3; the codes go bottom row first.
    const struct {
        const char* name;
        // In the delta case, one pixel leaves the position at 1 in the bottom row, moving 2 right
        // and 1 up puts it at 3 in the middle row, and the run of two fills columns 3 and 4.
        std::vector<std::uint8_t> codes;
        const char* rows; // top row first
    } cases[] = {
        {"encoded runs alternate the two colours", {5, 0x12, 0, 0, 4, 0x33, 0, 0, 1, 0xf0, 0, 1}, "f0000/33330/12121"},
        {"an end of line leaves the rest of the row at 0", {2, 0x45, 0, 0, 0, 0, 3, 0x66, 0, 1}, "66600/00000/45000"},
        {"an end of bitmap leaves the rest at 0", {3, 0x77, 0, 1}, "00000/00000/77700"},
        {"an absolute stretch of odd length is padded to a word",
         {0, 3, 0xab, 0xc0, 2, 0xdd, 0, 1},
         "00000/00000/abcdd"},
        {"an absolute stretch whose bytes fill a word has no padding",
         {0, 4, 0x12, 0x34, 1, 0x50, 0, 1},
         "00000/00000/12345"},
        {"an absolute stretch of five takes three bytes and a pad",
         {0, 5, 0x98, 0x76, 0x50, 0x00, 0, 0, 0, 1},
         "00000/00000/98765"},
        {"a delta moves right and up the picture", {1, 0x10, 0, 2, 2, 1, 2, 0x22, 0, 1}, "00000/00022/10000"},
        {"a delta may land at the end of a row", {0, 2, 5, 0, 0, 0, 1, 0x30, 0, 1}, "00000/30000/00000"},
        {"a delta past the top rows can only be followed by the end", {0, 2, 0, 3, 0, 1}, "00000/00000/00000"},
        {"codes after the end of the bitmap are ignored", {1, 0x40, 0, 1, 9, 0x99}, "00000/00000/40000"},
        {"a run may fill a row exactly and then end the line",
         {5, 0xee, 0, 0, 5, 0xee, 0, 0, 5, 0xee, 0, 1},
         "eeeee/eeeee/eeeee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> indices;
        ASSERT_EQ(decodeRle4(c.codes.data(), c.codes.size(), 5, 3, 16, indices), Rle4Result::Decoded);
        EXPECT_EQ(rowsOf(indices, 5), c.rows);
    }
}

// Running out of codes is truncation, including before an end of bitmap or a full absolute stretch
// with its pad. A pixel or a move past the right edge or above the top row, or a colour at or
// beyond the palette size, is out of bounds: 0x12 with two colours names colour 2.
TEST(Rle4BitmapTest, DamagedCodesAreRefusedAsAWhole) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> codes;
        int colours;
        Rle4Result expected;
    } cases[] = {
        {"no codes at all", {}, 16, Rle4Result::Truncated},
        {"no end of bitmap", {5, 0x11, 0, 0}, 16, Rle4Result::Truncated},
        {"cut inside a code", {5, 0x11, 0}, 16, Rle4Result::Truncated},
        {"cut inside a delta", {0, 2, 1}, 16, Rle4Result::Truncated},
        {"cut inside an absolute stretch", {0, 5, 0x12, 0x34}, 16, Rle4Result::Truncated},
        {"an absolute stretch without its padding", {0, 5, 0x12, 0x34, 0x50}, 16, Rle4Result::Truncated},
        {"a run past the end of the row", {6, 0x11, 0, 1}, 16, Rle4Result::OutOfBounds},
        {"a run after a full row", {5, 0x11, 1, 0x22, 0, 1}, 16, Rle4Result::OutOfBounds},
        {"an absolute stretch past the end of the row",
         {0, 7, 0x12, 0x34, 0x56, 0x70, 0, 1},
         16,
         Rle4Result::OutOfBounds},
        {"a run above the top row", {0, 0, 0, 0, 0, 0, 1, 0x11, 0, 1}, 16, Rle4Result::OutOfBounds},
        {"a delta past the right edge", {0, 2, 6, 0, 0, 1}, 16, Rle4Result::OutOfBounds},
        {"a delta past the top", {0, 2, 0, 4, 0, 1}, 16, Rle4Result::OutOfBounds},
        {"a delta past the edge after a run", {3, 0x11, 0, 2, 3, 0, 0, 1}, 16, Rle4Result::OutOfBounds},
        {"a run colour the palette lacks", {2, 0x12, 0, 1}, 2, Rle4Result::OutOfBounds},
        {"an absolute colour the palette lacks", {0, 3, 0x01, 0x20, 0, 1}, 2, Rle4Result::OutOfBounds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A stale index, so the test sees that a refusal clears the output.
        std::vector<std::uint8_t> indices = {9};
        EXPECT_EQ(decodeRle4(c.codes.data(), c.codes.size(), 5, 3, c.colours, indices), c.expected);
        EXPECT_TRUE(indices.empty());
    }
}

// Widths, heights and colours must be positive, and colours at most 16. 4097 by 4096 is refused
// where 4096 by 4096 decodes: the end code alone then gives 16,777,216 zero indices.
TEST(Rle4BitmapTest, OnlySensibleSizesAreDecoded) {
    const std::vector<std::uint8_t> end = {0, 1};
    const struct {
        int width, height, colours;
    } cases[] = {{0, 3, 16}, {5, 0, 16}, {-5, 3, 16}, {5, -3, 16}, {4097, 4096, 16}, {5, 3, 0}, {5, 3, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(c.colours));
        std::vector<std::uint8_t> indices;
        EXPECT_EQ(decodeRle4(end.data(), end.size(), c.width, c.height, c.colours, indices),
                  Rle4Result::UnsupportedHeader);
    }
    std::vector<std::uint8_t> indices;
    EXPECT_EQ(decodeRle4(end.data(), end.size(), 4096, 4096, 16, indices), Rle4Result::Decoded);
    EXPECT_EQ(indices.size(), 4096u * 4096u);
}

// The codes paint 1 2 1 on the bottom row and end the line, then copy 2 1 0 with one pad byte onto
// the top row. at takes the column, then the row counted from the top.
TEST(Rle4BitmapTest, AResourceGivesItsSizePaletteAndPixels) {
    const std::vector<std::uint8_t> data = resource(3, 2, 3, {3, 0x12, 0, 0, 0, 3, 0x21, 0x00, 0, 1});
    IndexedPicture picture;
    ASSERT_EQ(readRle4Bitmap(data.data(), data.size(), picture), Rle4Result::Decoded);
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    ASSERT_EQ(picture.palette.size(), 3u);
    EXPECT_EQ(picture.palette[2].red, 2);
    EXPECT_EQ(picture.palette[2].green, 4);
    EXPECT_EQ(picture.palette[2].blue, 6);
    EXPECT_EQ(rowsOf(picture.indices, 3), "210/121");
    EXPECT_EQ(picture.at(0, 0), 2);
    EXPECT_EQ(picture.at(2, 1), 1);

    // No count of colours means all sixteen.
    const std::vector<std::uint8_t> full = resource(1, 1, 0, {1, 0xf0, 0, 1});
    ASSERT_EQ(readRle4Bitmap(full.data(), full.size(), picture), Rle4Result::Decoded);
    EXPECT_EQ(picture.palette.size(), 16u);
    EXPECT_EQ(picture.at(0, 0), 15);
}

// Each case breaks one header field or the data; the width set to 7 beforehand checks that a
// refusal resets the picture.
TEST(Rle4BitmapTest, DamagedResourcesAreRefused) {
    const std::vector<std::uint8_t> codes = {1, 0x10, 0, 1};
    std::vector<std::uint8_t> headerSize = resource(1, 1, 2, codes);
    headerSize[0] = 12; // the old BITMAPCOREHEADER
    std::vector<std::uint8_t> planes = resource(1, 1, 2, codes);
    // Byte 12 is the low byte of the planes field.
    planes[12] = 2;
    const struct {
        const char* name;
        std::vector<std::uint8_t> data;
        Rle4Result expected;
    } cases[] = {
        {"uncompressed", resource(1, 1, 2, codes, 4, 0), Rle4Result::UnsupportedHeader},
        {"eight bits a pixel", resource(1, 1, 2, codes, 8, 1), Rle4Result::UnsupportedHeader},
        {"four bits a pixel, eight-bit compression", resource(1, 1, 2, codes, 4, 1), Rle4Result::UnsupportedHeader},
        {"top-down", resource(1, -1, 2, codes), Rle4Result::UnsupportedHeader},
        {"more than sixteen colours", resource(1, 1, 17, codes), Rle4Result::UnsupportedHeader},
        {"another header", headerSize, Rle4Result::UnsupportedHeader},
        {"two planes", planes, Rle4Result::UnsupportedHeader},
        {"a pixel past the palette", resource(1, 1, 1, codes), Rle4Result::OutOfBounds},
        {"codes cut off", resource(1, 1, 2, {1, 0x10, 0}), Rle4Result::Truncated},
        {"huge", resource(100000, 100000, 2, codes), Rle4Result::UnsupportedHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IndexedPicture picture;
        picture.width = 7;
        EXPECT_EQ(readRle4Bitmap(c.data.data(), c.data.size(), picture), c.expected);
        EXPECT_EQ(picture.width, 0);
        EXPECT_TRUE(picture.indices.empty());
    }
    // Every cut of a sound resource is refused, down to nothing at all.
    const std::vector<std::uint8_t> sound = resource(3, 2, 3, {3, 0x12, 0, 0, 0, 3, 0x21, 0x00, 0, 1});
    for (std::size_t size = 0; size < sound.size(); ++size) {
        SCOPED_TRACE(size);
        IndexedPicture picture;
        EXPECT_NE(readRle4Bitmap(sound.data(), size, picture), Rle4Result::Decoded);
    }
    IndexedPicture picture;
    // A null pointer with size 0 counts as a header that cannot be read.
    EXPECT_EQ(readRle4Bitmap(nullptr, 0, picture), Rle4Result::UnsupportedHeader);
}
