#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// Pixels read back from a bitmap or a window, as COLORREF values.
struct PixelGrid {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

PixelGrid readBitmap(HBITMAP bitmap);
// The client area of a window as it is on the screen now.
PixelGrid readClientArea(HWND window);

// The smallest rectangle holding every pixel that matches; empty when none.
struct PixelBounds {
    bool empty = true;
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom inclusive
};
PixelBounds boundsOf(const PixelGrid& grid, const std::function<bool(COLORREF)>& matches);

// Whether two colours differ by at most the tolerance in each channel.
bool nearColour(COLORREF a, COLORREF b, int tolerance);
