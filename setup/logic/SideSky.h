#pragma once

#include <cstdint>
#include <vector>

#include "base/display/Rle4Bitmap.h"

// The side picture of the wizard is stored as its shapes alone, over a key
// colour; the sky behind them, light blue at the top to deep blue at the
// bottom, is worked out here at the picture's size. A stored sky would have
// to be dithered to 16 colours, and a dithered sky does not compress.

// The palette index of the shapes' key: the sky shows where it is.
constexpr std::uint8_t kSkyKey = 0;

// The sky's colour on a row of a picture of the given height: the seven blues
// of the design, lightest on the top row and darkest on the bottom one, evenly
// spaced, and blended between them.
PaletteColour skyColour(int row, int height);

// The shapes over the sky, one 0x00RRGGBB value a pixel, top row first, as a
// 32-bit top-down DIB section holds them. A shape index the palette lacks
// cannot occur: the decoder refuses such a picture.
std::vector<std::uint32_t> composeSidePicture(const IndexedPicture& shapes);
