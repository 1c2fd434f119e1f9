#include "TrayIconImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t littleEndian(const Bytes& bytes, size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + i);
    return value;
}

// The images of an icon file by their side.
std::map<int, Bytes> imagesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::map<int, Bytes> images;
    const int count = static_cast<int>(littleEndian(file, 4, 2));
    for (int i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * static_cast<size_t>(i);
        const size_t bytes = littleEndian(file, entry + 8, 4), offset = littleEndian(file, entry + 12, 4);
        Bytes image(file.begin() + static_cast<long>(offset), file.begin() + static_cast<long>(offset + bytes));
        // The header's width: the entry's byte holds no more than 255.
        images[static_cast<int>(littleEndian(image, 4, 4))] = image;
    }
    return images;
}

Bytes drawn(int side) {
    Bytes image(static_cast<size_t>(trayIconImageBytes(side)), 0xCD);
    drawTrayIconImage(side, image.data());
    return image;
}

// The colour of a pixel counted from the top left, blue, green, red, alpha.
std::uint32_t pixelAt(const Bytes& image, int side, int x, int y) {
    return littleEndian(image, 40 + 4 * (static_cast<size_t>(side - 1 - y) * side + x), 4);
}

} // namespace

// make_icon.py draws the icon file's images, the program the About panel's
// picture: the same design, byte for byte, at the sizes of the icon file,
// of the About panel at 100 to 250 % and at sizes no multiple of its 32.
TEST(TrayIconImageTest, DrawsWhatMakeIconDrawsAtEverySize) {
    const std::map<int, Bytes> reference = imagesOf(TRAY_ICON_REFERENCE);
    const int sides[] = {1, 7, 16, 20, 24, 32, 40, 48, 60, 64, 72, 84, 96, 120, 300};
    ASSERT_EQ(reference.size(), std::size(sides));
    for (int side : sides) {
        SCOPED_TRACE(side);
        ASSERT_EQ(reference.count(side), 1u);
        EXPECT_EQ(drawn(side), reference.at(side));
    }
}

TEST(TrayIconImageTest, ShowsTheDiscItsHoleAndTheTray) {
    const struct {
        int x, y; // a pixel of the 32-pixel icon
        int red, green, blue, alpha;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},           // clear around the disc
        {15, 13, 0, 0, 0, 0},         // the hole
        {19, 13, 200, 200, 200, 255}, // the hub
        {6, 13, 207, 220, 235, 255},  // the disc, darker on the left
        {25, 13, 231, 220, 235, 255}, // and lighter on the right
        {15, 2, 218, 220, 235, 255},  // its top
        {2, 24, 120, 90, 90, 255},    // the tray's corners
        {29, 28, 120, 90, 90, 255},   //
        {2, 23, 0, 0, 0, 0},          // above the tray
        {30, 26, 0, 0, 0, 0},         // beside it
    };
    for (int scale : {1, 2, 3}) {
        const int side = 32 * scale;
        const Bytes image = drawn(side);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " at " + std::to_string(side));
            // The middle of the design's pixel, which no edge crosses.
            const std::uint32_t colour = pixelAt(image, side, c.x * scale + scale / 2, c.y * scale + scale / 2);
            EXPECT_EQ(colour, static_cast<std::uint32_t>(c.alpha) << 24 | c.red << 16 | c.green << 8 | c.blue);
        }
    }
}

TEST(TrayIconImageTest, FillsExactlyTheBytesItCounts) {
    // Colour rows of 4 bytes a pixel, mask rows padded to 32 pixels.
    const struct {
        int side, bytes;
    } cases[] = {{16, 40 + 1024 + 64}, {33, 40 + 4356 + 264}, {48, 40 + 9216 + 384}, {96, 40 + 36864 + 1152}};
    for (const auto& c : cases) {
        EXPECT_EQ(trayIconImageBytes(c.side), c.bytes) << c.side;
        Bytes image(static_cast<size_t>(c.bytes) + 8, 0xCD);
        drawTrayIconImage(c.side, image.data());
        EXPECT_EQ(Bytes(image.end() - 8, image.end()), Bytes(8, 0xCD)) << c.side << ": written past the end";
        EXPECT_EQ(Bytes(image.end() - 8 - (c.bytes - 40 - 4 * c.side * c.side), image.end() - 8),
                  Bytes(static_cast<size_t>(c.bytes - 40 - 4 * c.side * c.side), 0))
            << c.side << ": the mask";
    }
}
