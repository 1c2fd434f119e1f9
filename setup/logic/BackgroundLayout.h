#pragma once

#include <cstdint>
#include <vector>

#include "base/display/DpiScaling.h"

// What the background of the setup window is made of, worked out without
// drawing: the colour bands of the fill and where the three texts go.
// Colours are 0x00BBGGRR, red in the lowest byte. The margins are designed at
// 96 DPI and grow with the resolution of the window, as its fonts do; the
// bands follow the window's height in pixels, whatever its resolution.

struct ColourBand {
    int y;
    int height;
    std::uint32_t colour;
};

// The bands of a vertical gradient of height h starting at row y: the top
// sixth solid in `from`, then bands whose colour moves quadratically from
// `from` towards `to`, and a last band of `to` that ends at the bottom.
// Drawn in order; a later band may cover part of an earlier one.
std::vector<ColourBand> gradientBands(int y, int h, std::uint32_t from, std::uint32_t to);

// The bands of the whole background of height H: the solid top quarter and
// the gradient below it, or one solid band.
std::vector<ColourBand> backgroundBands(int H, bool gradient, std::uint32_t from, std::uint32_t to);

enum class TextAnchor { Top, Bottom };

struct TextPosition {
    unsigned alignment; // TA_ flags: left 0, right 2, centre 6, plus bottom 8
    int x;
    int y;
};

// Where a text goes by the first character of its alignment setting: "1"
// centred, "2" right-aligned, anything else left-aligned, a margin in from
// the side at the resolution.
TextPosition textPosition(const char* alignmentSetting, int width, int y, TextAnchor anchor, int dpi);

TextPosition headingPosition(const char* alignmentSetting, int width, int dpi);
// Below the heading, by the heading font's line height (in pixels of the
// resolution already).
TextPosition subheadingPosition(const char* alignmentSetting, int width, int headingLineHeight, int dpi);
TextPosition footerPosition(const char* alignmentSetting, int width, int height, int dpi);

// The rectangle a text of that extent covers at the position, with its
// shadow when it has one: what must fit into the window.
PixelRect textBox(const TextPosition& position, PixelSize extent, int shadow);

// The offset of a drop shadow behind a text, at 96 DPI and at a resolution.
constexpr int kShadowOffset = 3;
int shadowOffset(int dpi);
