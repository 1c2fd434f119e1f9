#pragma once

#include <cstddef>
#include <vector>

// Lengths on a screen of some resolution, in dots per inch. Everything the
// programs draw themselves is designed at 96 DPI (100 %) and worked out for
// the resolution of the window that shows it; Windows reports 120, 144, 192
// and any other value a user sets.

constexpr int kDesignDpi = 96;

struct PixelSize {
    int width;
    int height;
};

// right and bottom exclusive, as in a Windows RECT.
struct PixelRect {
    int left;
    int top;
    int right;
    int bottom;
};

// The resolution to work with: a query that failed (0 or less) counts as the
// design resolution.
int usableDpi(int dpi);

// A length between two resolutions, to the nearest pixel with halves away
// from zero, as MulDiv rounds, so that a length and its negative stay
// mirrors; a result past the int range is held at its end.
int scaleBetweenDpi(int length, int fromDpi, int toDpi);
// A length designed at 96 DPI, at the resolution.
int scaleForDpi(int length, int dpi);

// A font height of a setup script or a template, in pixels at 96 DPI, at the
// resolution: negative asks for the character height, positive for the cell
// height, and both keep their sign. 0 asks GDI for its default size, which is
// no length, and stays 0; any other height stays at least one pixel.
int scaledFontHeight(int heightAt96, int dpi);

PixelSize scaleSizeForDpi(PixelSize size, int dpi);
PixelRect scaleRectBetweenDpi(PixelRect rect, int fromDpi, int toDpi);

// Where a picture goes to fill a frame of the given size: scaled evenly, as
// little as covers the frame, and centred, so that what sticks out on one
// side is cut off equally on the other. The rectangle is relative to the
// frame's top-left corner. An empty picture or frame gives an empty rectangle.
PixelRect coverFrame(PixelSize picture, PixelSize frame);

// Which of several drawings of one picture at different sizes to scale to a
// target size: the smallest that is at least as large both ways, so that it
// is only ever made smaller, which keeps it sharp; the largest when none is.
// The index into the list; 0 for an empty list.
std::size_t pictureForSize(const std::vector<PixelSize>& drawings, PixelSize target);
