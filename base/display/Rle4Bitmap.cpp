#include "base/display/Rle4Bitmap.h"

#include <utility>

namespace {

constexpr std::size_t kHeaderSize = 40;
constexpr std::uint32_t kBiRle4 = 2;

std::uint32_t readUint32(const std::uint8_t* data) {
    return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

std::uint16_t readUint16(const std::uint8_t* data) {
    return static_cast<std::uint16_t>(data[0] | data[1] << 8);
}

// Where the next pixel goes, in the bottom-up order of the codes; every write
// is checked against the picture's edges and the palette before it is made.
class PixelCursor {
public:
    PixelCursor(int width, int height, int colours, std::vector<std::uint8_t>& indices)
        : width(width), height(height), colours(colours), indices(indices) {}

    bool put(std::uint8_t index) {
        if (x >= width || row >= height || index >= colours)
            return false;
        // The codes go bottom-up; the picture is kept top row first.
        indices[static_cast<std::size_t>(height - 1 - row) * width + x] = index;
        ++x;
        return true;
    }
    void endLine() {
        x = 0;
        ++row;
    }
    bool move(int right, int down) {
        x += right;
        row += down;
        // A move may land at the very end of a line, but not past it, nor
        // below the last row (a move there could only be followed by the end).
        return x <= width && row <= height;
    }

private:
    int width;
    int height;
    int colours;
    std::vector<std::uint8_t>& indices;
    int x = 0;
    int row = 0;
};

} // namespace

Rle4Result decodeRle4(const std::uint8_t* codes, std::size_t size, int width, int height, int colours,
                      std::vector<std::uint8_t>& indices) {
    indices.clear();
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxRle4Pixels || colours <= 0 ||
        colours > 16)
        return Rle4Result::UnsupportedHeader;
    indices.assign(static_cast<std::size_t>(width) * height, 0);
    PixelCursor cursor(width, height, colours, indices);
    std::size_t at = 0;
    auto fail = [&indices](Rle4Result result) {
        indices.clear();
        return result;
    };
    while (true) {
        if (size - at < 2)
            return fail(Rle4Result::Truncated);
        const std::uint8_t count = codes[at];
        const std::uint8_t second = codes[at + 1];
        at += 2;
        if (count > 0) {
            // An encoded run: the two colours of the second byte, alternately.
            for (int i = 0; i < count; ++i)
                if (!cursor.put(i % 2 == 0 ? second >> 4 : second & 0x0F))
                    return fail(Rle4Result::OutOfBounds);
            continue;
        }
        switch (second) {
        case 0:
            cursor.endLine();
            break;
        case 1:
            return Rle4Result::Decoded;
        case 2:
            if (size - at < 2)
                return fail(Rle4Result::Truncated);
            if (!cursor.move(codes[at], codes[at + 1]))
                return fail(Rle4Result::OutOfBounds);
            at += 2;
            break;
        default: {
            // An absolute stretch: second pixels, two a byte, padded to a
            // whole 16-bit word.
            const std::size_t bytes = (second + 1u) / 2u;
            const std::size_t padded = (bytes + 1u) / 2u * 2u;
            if (size - at < padded)
                return fail(Rle4Result::Truncated);
            for (int i = 0; i < second; ++i) {
                const std::uint8_t byte = codes[at + i / 2];
                if (!cursor.put(i % 2 == 0 ? byte >> 4 : byte & 0x0F))
                    return fail(Rle4Result::OutOfBounds);
            }
            at += padded;
            break;
        }
        }
    }
}

Rle4Result readRle4Bitmap(const std::uint8_t* data, std::size_t size, IndexedPicture& picture) {
    picture = IndexedPicture{};
    if (!data || size < kHeaderSize || readUint32(data) != kHeaderSize)
        return Rle4Result::UnsupportedHeader;
    const auto width = static_cast<std::int32_t>(readUint32(data + 4));
    // Compressed bitmaps are always bottom-up: a negative height is invalid.
    const auto height = static_cast<std::int32_t>(readUint32(data + 8));
    const std::uint16_t planes = readUint16(data + 12);
    const std::uint16_t bitCount = readUint16(data + 14);
    const std::uint32_t compression = readUint32(data + 16);
    const std::uint32_t used = readUint32(data + 32);
    if (planes != 1 || bitCount != 4 || compression != kBiRle4 || used > 16)
        return Rle4Result::UnsupportedHeader;
    const std::size_t colours = used == 0 ? 16 : used;
    if (size - kHeaderSize < colours * 4)
        return Rle4Result::UnsupportedHeader;
    std::vector<PaletteColour> palette;
    for (std::size_t i = 0; i < colours; ++i) {
        const std::uint8_t* entry = data + kHeaderSize + i * 4; // blue, green, red, reserved
        palette.push_back({entry[2], entry[1], entry[0]});
    }
    const std::size_t codesAt = kHeaderSize + colours * 4;
    std::vector<std::uint8_t> indices;
    const Rle4Result result =
        decodeRle4(data + codesAt, size - codesAt, width, height, static_cast<int>(colours), indices);
    if (result != Rle4Result::Decoded)
        return result;
    picture.width = width;
    picture.height = height;
    picture.palette = std::move(palette);
    picture.indices = std::move(indices);
    return Rle4Result::Decoded;
}
