#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/VariableStore.h"

// Owners of GDI objects and device-context settings. Each gives back what it
// acquired, and restores what it changed, when it goes out of scope; none can
// be copied, so nothing is released twice.

class PaintContext {
public:
    explicit PaintContext(HWND window);
    ~PaintContext();
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;
    HDC dc() const { return paint.hdc; }
    const PAINTSTRUCT& paintStruct() const { return paint; }

private:
    HWND window;
    PAINTSTRUCT paint = {};
};

class WindowDC {
public:
    explicit WindowDC(HWND window);
    ~WindowDC();
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC dc() const { return handle; }

private:
    HWND window;
    HDC handle;
};

class MemoryDC {
public:
    explicit MemoryDC(HDC compatibleWith);
    ~MemoryDC();
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC dc() const { return handle; }

private:
    HDC handle;
};

// A memory device context with one object selected into it for its lifetime.
class MemoryDCWithSelection {
public:
    MemoryDCWithSelection(HDC compatibleWith, HGDIOBJ object);
    ~MemoryDCWithSelection();
    MemoryDCWithSelection(const MemoryDCWithSelection&) = delete;
    MemoryDCWithSelection& operator=(const MemoryDCWithSelection&) = delete;
    HDC dc() const { return handle; }

private:
    HDC handle;
    HGDIOBJ previous;
};

class Bitmap {
public:
    Bitmap() = default;
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // A new bitmap compatible with the device context; the one held before is
    // deleted first. False when the system made none.
    bool create(HDC compatibleWith, int width, int height);
    // Takes over the other's bitmap, deleting its own first.
    void takeFrom(Bitmap& other);
    HBITMAP handle() const { return bitmap; }

private:
    void reset();
    HBITMAP bitmap = nullptr;
};

class SolidBrush {
public:
    explicit SolidBrush(COLORREF colour);
    ~SolidBrush();
    SolidBrush(const SolidBrush&) = delete;
    SolidBrush& operator=(const SolidBrush&) = delete;
    HBRUSH handle() const { return brush; }

private:
    HBRUSH brush;
};

class Font {
public:
    explicit Font(const LOGFONTA& description);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT handle() const { return font; }

private:
    HFONT font;
};

// The font record of a setup script's font description.
LOGFONTA logFont(const FontDescription& description);

class SelectionGuard {
public:
    SelectionGuard(HDC dc, HGDIOBJ object);
    ~SelectionGuard();
    SelectionGuard(const SelectionGuard&) = delete;
    SelectionGuard& operator=(const SelectionGuard&) = delete;

private:
    HDC dc;
    HGDIOBJ previous;
};

class BackgroundModeGuard {
public:
    BackgroundModeGuard(HDC dc, int mode);
    ~BackgroundModeGuard();
    BackgroundModeGuard(const BackgroundModeGuard&) = delete;
    BackgroundModeGuard& operator=(const BackgroundModeGuard&) = delete;

private:
    HDC dc;
    int previous;
};

class TextColourGuard {
public:
    TextColourGuard(HDC dc, COLORREF colour);
    ~TextColourGuard();
    TextColourGuard(const TextColourGuard&) = delete;
    TextColourGuard& operator=(const TextColourGuard&) = delete;

private:
    HDC dc;
    COLORREF previous;
};

class TextAlignmentGuard {
public:
    TextAlignmentGuard(HDC dc, UINT alignment);
    ~TextAlignmentGuard();
    TextAlignmentGuard(const TextAlignmentGuard&) = delete;
    TextAlignmentGuard& operator=(const TextAlignmentGuard&) = delete;

private:
    HDC dc;
    UINT previous;
};

void fillRect(HDC dc, int x, int y, int width, int height, COLORREF colour);
void textOut(HDC dc, int x, int y, const std::string& text);

struct TextMetrics {
    int averageCharWidth;
    int lineHeight; // height plus external leading
};
TextMetrics textMetrics(HDC dc);

// Copies a whole bitmap to (0, 0) of a device context.
struct BlitDescriptor {
    HBITMAP source = nullptr;
    int destinationX = 0;
    int destinationY = 0;
    int sourceX = 0;
    int sourceY = 0;
    int width = 0;
    int height = 0;
    DWORD rasterOperation = SRCCOPY;

    explicit BlitDescriptor(HBITMAP bitmap);
    void blit(HDC target) const;
};
