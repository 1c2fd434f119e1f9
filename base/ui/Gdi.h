#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "base/display/DpiScaling.h"
#include "base/script/FontDescription.h"
#include "base/system/UniqueHandle.h"

// Owners of GDI objects and device-context settings. Objects are owned by
// UniqueHandle, which deletes them and can be moved but not copied; the
// guards give back what they changed in a device context when they go.

// A GDI object of one type (bitmap, brush, font), deleted when its owner goes.
template <class Object> struct GdiObjectTraits {
    using Handle = Object;
    static Handle none() { return nullptr; }
    static void release(Handle handle) { DeleteObject(handle); }
};
using Bitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using Brush = UniqueHandle<GdiObjectTraits<HBRUSH>>;
using Font = UniqueHandle<GdiObjectTraits<HFONT>>;

// An icon of LoadImage without LR_SHARED or of CreateIconIndirect.
struct IconTraits {
    using Handle = HICON;
    static Handle none() { return nullptr; }
    static void release(Handle handle) { DestroyIcon(handle); }
};
using Icon = UniqueHandle<IconTraits>;

// A device context of CreateCompatibleDC.
struct MemoryDCTraits {
    using Handle = HDC;
    static Handle none() { return nullptr; }
    static void release(Handle handle) { DeleteDC(handle); }
};
using MemoryDC = UniqueHandle<MemoryDCTraits>;

// A bitmap compatible with the device context; empty when the system made none.
Bitmap compatibleBitmap(HDC compatibleWith, int width, int height);

// The font of a setup script's font description, with the glyphs of the
// character set.
Font createFont(const FontDescription& description, BYTE charset = DEFAULT_CHARSET);

// The font record of a setup script's font description, with the height and
// the weight brought into the range GDI draws.
LOGFONTW logFont(const FontDescription& description, BYTE charset = DEFAULT_CHARSET);

// The painting of a window between BeginPaint and EndPaint.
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

// The device context of a window between GetDC and ReleaseDC.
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

// A memory device context with one object selected into it for its lifetime.
class MemoryDCWithSelection {
public:
    MemoryDCWithSelection(HDC compatibleWith, HGDIOBJ object);
    HDC dc() const { return memory.get(); }

private:
    // Deselected before the context is deleted: members go in reverse order.
    MemoryDC memory;
    SelectionGuard selection;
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
void textOut(HDC dc, int x, int y, const std::wstring& text);
// The width and height of a line of text in the font selected into the
// device context; 0 by 0 for an empty text.
PixelSize textExtent(HDC dc, const std::wstring& text);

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
