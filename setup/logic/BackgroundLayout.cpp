/*
 * Computes the background's colour bands and text positions as plain numbers. backgroundBands puts
 * a solid quarter above gradientBands, which splits its height into a solid sixth and bands of
 * quadratically blended colour. The text functions turn an alignment setting into TA_ flags and a
 * reference point, which textBox turns back into the rectangle covered.
 */
#include "setup/logic/BackgroundLayout.h"

#include "base/display/DpiScaling.h"

namespace {

constexpr unsigned kAlignLeft = 0;
constexpr unsigned kAlignRight = 2;
constexpr unsigned kAlignCentre = 6;
constexpr unsigned kAlignBottom = 8;

constexpr int kMargin = 20;
constexpr int kTopOffset = 10;
constexpr int kBottomOffset = 10;

int channel(std::uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

// A channel at quadratic position k of d between two colours. In 64 bits:
// the product of a channel difference and k passes 32 bits once the graded
// part is some 2900 rows tall.
std::uint32_t blendChannel(int from, int to, std::int64_t k, std::int64_t d) {
    // Halfway down 1000 rows, k is 250000 and d is 1000000, so from 0 to 200 gives 0 - (-200 *
    // 250000) / 1000000 = 50, a quarter of the way, as the square makes it.
    std::int64_t value = from - (static_cast<std::int64_t>(from - to) * k) / d;
    return static_cast<std::uint32_t>(value) & 0xFF;
}

} // namespace

std::vector<ColourBand> gradientBands(int y, int h, std::uint32_t from, std::uint32_t to) {
    // graded is 5h/6 and solid is the rest, so rounding falls into the solid part: h 600 gives 500
    // and 100, and h 1201 gives 1000 and 201.
    const int graded = h - (h - 5 * h / 6);
    const int solid = h - 5 * h / 6;
    // Keeps the count near 256 bands: 1000 graded rows give bands of 3, and anything under 512
    // rows gives bands of 1.
    const int band = graded / 256 > 1 ? graded / 256 : 1;

    std::vector<ColourBand> bands;
    bands.push_back({y, solid, from});

    const std::int64_t d = static_cast<std::int64_t>(graded) * graded;
    int row = y + solid;
    // 1000 rows in bands of 3 make 334 bands covering 1002 rows, two past the bottom.
    for (int remaining = graded; remaining > 0; remaining -= band) {
        const std::int64_t step = graded - remaining;
        const std::int64_t k = step * step;
        std::uint32_t colour = blendChannel(channel(from, 0), channel(to, 0), k, d) |
                               blendChannel(channel(from, 8), channel(to, 8), k, d) << 8 |
                               blendChannel(channel(from, 16), channel(to, 16), k, d) << 16;
        bands.push_back({row, band, colour});
        row += band;
    }
    // The bands above may run past the bottom; the last one ends exactly
    // there, so the final rows always show the target colour.
    if (graded > 0)
        bands.push_back({y + h - band, band, to});
    return bands;
}

std::vector<ColourBand> backgroundBands(int H, bool gradient, std::uint32_t from, std::uint32_t to) {
    if (!gradient)
        return {{0, H, from}};
    const int graded = 3 * H / 4;
    std::vector<ColourBand> bands = {{0, H - graded, from}};
    std::vector<ColourBand> lower = gradientBands(H - graded, graded, from, to);
    bands.insert(bands.end(), lower.begin(), lower.end());
    return bands;
}

TextPosition textPosition(const char* alignmentSetting, int width, int y, TextAnchor anchor, int dpi) {
    const unsigned vertical = anchor == TextAnchor::Bottom ? kAlignBottom : 0;
    const char first = alignmentSetting ? alignmentSetting[0] : '\0';
    const int margin = scaleForDpi(kMargin, dpi);
    if (first == '1')
        return {kAlignCentre | vertical, width >> 1, y};
    if (first == '2')
        return {kAlignRight | vertical, width - margin, y};
    return {kAlignLeft | vertical, margin, y};
}

TextPosition headingPosition(const char* alignmentSetting, int width, int dpi) {
    return textPosition(alignmentSetting, width, scaleForDpi(kTopOffset, dpi), TextAnchor::Top, dpi);
}

TextPosition subheadingPosition(const char* alignmentSetting, int width, int headingLineHeight, int dpi) {
    return textPosition(alignmentSetting, width, headingLineHeight + scaleForDpi(kMargin, dpi), TextAnchor::Top, dpi);
}

TextPosition footerPosition(const char* alignmentSetting, int width, int height, int dpi) {
    return textPosition(alignmentSetting, width, height - scaleForDpi(kBottomOffset, dpi), TextAnchor::Bottom, dpi);
}

PixelRect textBox(const TextPosition& position, PixelSize extent, int shadow) {
    int left = position.x;
    // Centre is 6, which includes the right bit 2, so it is tested as a whole first; centred at x
    // 400 with width 100, the text starts at 350.
    if ((position.alignment & kAlignCentre) == kAlignCentre)
        left -= extent.width / 2;
    else if (position.alignment & kAlignRight)
        left -= extent.width;
    // With the bottom flag, y is the text's lower edge, so the box starts extent.height above it.
    const int top = position.alignment & kAlignBottom ? position.y - extent.height : position.y;
    return {left, top, left + extent.width + shadow, top + extent.height + shadow};
}

int shadowOffset(int dpi) {
    return scaleForDpi(kShadowOffset, dpi);
}
