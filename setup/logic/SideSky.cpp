#include "setup/logic/SideSky.h"

#include <cstddef>
#include <iterator>

namespace {

// Darkest first. make_pictures.py draws the floor shadow and the disc's hole
// in the first two, so keep the two lists in step.
constexpr PaletteColour kBlues[] = {{0, 0, 72},    {0, 16, 104},   {8, 32, 136},  {16, 56, 168},
                                    {32, 84, 196}, {56, 116, 220}, {96, 156, 240}};
constexpr int kSteps = static_cast<int>(std::size(kBlues)) - 1;

std::uint8_t blend(std::uint8_t from, std::uint8_t to, long long part, long long whole) {
    // Rounded to the nearest value; every blue is at least as bright as the
    // one below it, so the difference is never negative.
    return static_cast<std::uint8_t>(from + ((to - from) * part * 2 + whole) / (whole * 2));
}

std::uint32_t packed(PaletteColour colour) {
    return static_cast<std::uint32_t>(colour.red) << 16 | static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
}

} // namespace

PaletteColour skyColour(int row, int height) {
    if (height <= 1 || row <= 0)
        return kBlues[kSteps];
    if (row >= height - 1)
        return kBlues[0];
    // How far up the row is, in steps between blues, as a fraction of
    // (height - 1): exact in integers, so that the bands meet where the design
    // puts them.
    const long long whole = height - 1;
    const long long position = static_cast<long long>(kSteps) * (height - 1 - row);
    const auto step = static_cast<std::size_t>(position / whole);
    const long long part = position % whole;
    if (part == 0)
        return kBlues[step];
    const PaletteColour& below = kBlues[step];
    const PaletteColour& above = kBlues[step + 1];
    return {blend(below.red, above.red, part, whole), blend(below.green, above.green, part, whole),
            blend(below.blue, above.blue, part, whole)};
}

std::vector<std::uint32_t> composeSidePicture(const IndexedPicture& shapes) {
    std::vector<std::uint32_t> pixels(shapes.indices.size());
    for (int y = 0; y < shapes.height; ++y) {
        const std::uint32_t sky = packed(skyColour(y, shapes.height));
        for (int x = 0; x < shapes.width; ++x) {
            const std::uint8_t index = shapes.at(x, y);
            pixels[static_cast<std::size_t>(y) * shapes.width + x] =
                index == kSkyKey || index >= shapes.palette.size() ? sky : packed(shapes.palette[index]);
        }
    }
    return pixels;
}
