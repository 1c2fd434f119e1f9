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

// The client area of a window as it shows on the screen now, read through
// its top-level window: for a control of another program, whose own device
// context reads nothing here.
PixelGrid readControl(HWND control);

// The smallest rectangle holding every pixel that matches; empty when none.
struct PixelBounds {
    bool empty = true;
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom inclusive
};
PixelBounds boundsOf(const PixelGrid& grid, const std::function<bool(COLORREF)>& matches);

// Covers the window's client area on the screen with a marker colour, has
// the window paint itself again without erasing, and waits until nothing of
// the marker is left; false when some is left at the time limit. For a
// window that is meant to paint every pixel of itself, such as a picture
// that fills its frame; it may be another program's.
bool paintsAllOfItself(HWND window, DWORD milliseconds);

// Whether two colours differ by at most the tolerance in each channel.
bool nearColour(COLORREF a, COLORREF b, int tolerance);
