/*
 * Reads pixels into a PixelGrid by copying from a device context into a 32-bit top-down DIB
 * section and turning each pixel into a COLORREF. A control is read through its top-level window's
 * device context, at its client area's place there. paintsAllOfItself covers a window with a
 * marker and waits, through waitUntil, for the window's own painting to cover it.
 */
#include "helpers/Pixels.h"
#include "helpers/WaitUntil.h"

#include <algorithm>
#include <cstdlib>

namespace {

PixelGrid readFromDC(HDC source, int width, int height, int x, int y) {
    PixelGrid grid;
    grid.width = width;
    grid.height = height;
    // The product is taken in size_t, so it is not computed in int.
    grid.pixels.resize(static_cast<size_t>(width) * height);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top, so pixels[y * width + x] matches at().
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(source);
    HGDIOBJ previous = SelectObject(memory, section);
    BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    // GdiFlush makes sure the BitBlt has finished before the bits are read.
    GdiFlush();
    const auto* words = static_cast<const DWORD*>(bits);
    for (size_t i = 0; i < grid.pixels.size(); ++i) {
        DWORD word = words[i]; // 0x00RRGGBB
        // RGB puts red in the low byte, so the word 0x00112233 becomes R 0x11, G 0x22, B 0x33.
        grid.pixels[i] = RGB((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
    }
    // The old object is put back before the DC and the section are deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(section);
    return grid;
}

} // namespace

PixelGrid readBitmap(HBITMAP bitmap) {
    BITMAP info = {};
    GetObjectW(bitmap, sizeof info, &info);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    PixelGrid grid = readFromDC(memory, info.bmWidth, info.bmHeight, 0, 0);
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return grid;
}

PixelGrid readClientArea(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    // GetClientRect's left and top are 0, so right and bottom are the width and the height.
    PixelGrid grid = readFromDC(dc, client.right, client.bottom, 0, 0);
    ReleaseDC(window, dc);
    return grid;
}

PixelBounds boundsOf(const PixelGrid& grid, const std::function<bool(COLORREF)>& matches) {
    PixelBounds bounds;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (!matches(grid.at(x, y)))
                continue;
            if (bounds.empty) {
                // The first match sets all four edges to that pixel. Matches at (2,5) and (7,1)
                // give left 2, top 1, right 7, bottom 5.
                bounds = {false, x, y, x, y};
                continue;
            }
            bounds.left = x < bounds.left ? x : bounds.left;
            bounds.right = x > bounds.right ? x : bounds.right;
            bounds.top = y < bounds.top ? y : bounds.top;
            bounds.bottom = y > bounds.bottom ? y : bounds.bottom;
        }
    }
    return bounds;
}

bool nearColour(COLORREF a, COLORREF b, int tolerance) {
    // The channels are promoted to int, so a difference can be negative before abs. With tolerance
    // 3, (10,20,30) against (12,20,34) is false, since blue differs by 4.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

namespace {

// The client area of a window in the client area of its top-level window.
RECT areaInTopLevel(HWND window, HWND topLevel) {
    RECT area = {};
    GetClientRect(window, &area);
    // A RECT is two POINTs, so both corners are mapped.
    MapWindowPoints(window, topLevel, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

} // namespace

PixelGrid readControl(HWND control) {
    HWND topLevel = GetAncestor(control, GA_ROOT);
    const RECT area = areaInTopLevel(control, topLevel);
    HDC dc = GetDC(topLevel);
    PixelGrid grid = readFromDC(dc, area.right - area.left, area.bottom - area.top, area.left, area.top);
    ReleaseDC(topLevel, dc);
    return grid;
}

bool paintsAllOfItself(HWND window, DWORD milliseconds) {
    // The marker is magenta.
    const COLORREF marker = RGB(255, 0, 255);
    HWND topLevel = GetAncestor(window, GA_ROOT);
    const RECT area = areaInTopLevel(window, topLevel);
    if (HDC dc = GetDC(topLevel)) {
        HBRUSH brush = CreateSolidBrush(marker);
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        ReleaseDC(topLevel, dc);
    }
    // The first wait confirms the marker has reached the screen, checked at the top-left pixel,
    // before anything is judged.
    if (!waitUntil([&] { return readControl(window).at(0, 0) == marker; }, milliseconds))
        return false; // the marker never showed: nothing here can tell
    // Not erased: a window that leaves part of itself unpainted keeps the
    // marker there.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return waitUntil(
        [&] {
            PixelGrid grid = readControl(window);
            // width > 0 keeps an empty read from counting as a full paint.
            return grid.width > 0 && std::find(grid.pixels.begin(), grid.pixels.end(), marker) == grid.pixels.end();
        },
        milliseconds);
}
