#include "setup/logic/BackgroundLayout.h"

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
    std::int64_t value = from - (static_cast<std::int64_t>(from - to) * k) / d;
    return static_cast<std::uint32_t>(value) & 0xFF;
}

} // namespace

std::vector<ColourBand> gradientBands(int y, int h, std::uint32_t from, std::uint32_t to) {
    const int graded = h - (h - 5 * h / 6);
    const int solid = h - 5 * h / 6;
    const int band = graded / 256 > 1 ? graded / 256 : 1;

    std::vector<ColourBand> bands;
    bands.push_back({y, solid, from});

    const std::int64_t d = static_cast<std::int64_t>(graded) * graded;
    int row = y + solid;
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

TextPosition textPosition(const char* alignmentSetting, int width, int y, TextAnchor anchor) {
    const unsigned vertical = anchor == TextAnchor::Bottom ? kAlignBottom : 0;
    const char first = alignmentSetting ? alignmentSetting[0] : '\0';
    if (first == '1')
        return {kAlignCentre | vertical, width >> 1, y};
    if (first == '2')
        return {kAlignRight | vertical, width - kMargin, y};
    return {kAlignLeft | vertical, kMargin, y};
}

TextPosition headingPosition(const char* alignmentSetting, int width) {
    return textPosition(alignmentSetting, width, kTopOffset, TextAnchor::Top);
}

TextPosition subheadingPosition(const char* alignmentSetting, int width, int headingLineHeight) {
    return textPosition(alignmentSetting, width, headingLineHeight + kMargin, TextAnchor::Top);
}

TextPosition footerPosition(const char* alignmentSetting, int width, int height) {
    return textPosition(alignmentSetting, width, height - kBottomOffset, TextAnchor::Bottom);
}
