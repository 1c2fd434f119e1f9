/*
 * Each guard stores what its setter returned and, in its destructor, puts that back unless the
 * setter reported failure, so settings unwind in the reverse order the guards were made. fillRect
 * and blit select their temporary objects through these guards, so nothing stays selected into the
 * caller's device context.
 */
#include "base/ui/Gdi.h"
#include "base/script/FontDescription.h"
#include "base/system/WideText.h"
#include "base/text/Utf8.h"

#include <cwchar>

Bitmap compatibleBitmap(HDC compatibleWith, int width, int height) {
    return Bitmap(CreateCompatibleBitmap(compatibleWith, width, height));
}

Font createFont(const FontDescription& description, BYTE charset) {
    LOGFONTW record = logFont(description, charset);
    return Font(CreateFontIndirectW(&record));
}

LOGFONTW logFont(const FontDescription& description, BYTE charset) {
    const FontDescription drawable = drawableFont(description);
    LOGFONTW font = {};
    font.lfHeight = drawable.height;
    font.lfWeight = drawable.weight;
    font.lfItalic = drawable.italic;
    font.lfUnderline = drawable.underline;
    font.lfStrikeOut = drawable.strikeOut;
    font.lfCharSet = charset;
    font.lfQuality = PROOF_QUALITY;
    // The face is cut between characters so that its UTF-16 form leaves the
    // terminator its place in the record.
    const std::wstring face = widen(utf8::prefixOfUnits(drawable.face, LF_FACESIZE - 1));
    // wcsncpy pads with zeros and the record was zeroed, so lfFaceName keeps a terminator even
    // when the face fills all LF_FACESIZE - 1 places.
    std::wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return font;
}

PaintContext::PaintContext(HWND window) : window(window) {
    BeginPaint(window, &paint);
}

PaintContext::~PaintContext() {
    EndPaint(window, &paint);
}

WindowDC::WindowDC(HWND window) : window(window), handle(GetDC(window)) {}

WindowDC::~WindowDC() {
    if (handle)
        ReleaseDC(window, handle);
}

// A null device context selects nothing and leaves previous null, so the destructor restores
// nothing.
SelectionGuard::SelectionGuard(HDC dc, HGDIOBJ object) : dc(dc), previous(dc ? SelectObject(dc, object) : nullptr) {}

SelectionGuard::~SelectionGuard() {
    if (previous)
        SelectObject(dc, previous);
}

MemoryDCWithSelection::MemoryDCWithSelection(HDC compatibleWith, HGDIOBJ object)
    : memory(CreateCompatibleDC(compatibleWith)), selection(memory.get(), object) {}

BackgroundModeGuard::BackgroundModeGuard(HDC dc, int mode) : dc(dc), previous(SetBkMode(dc, mode)) {}

BackgroundModeGuard::~BackgroundModeGuard() {
    if (previous)
        SetBkMode(dc, previous);
}

TextColourGuard::TextColourGuard(HDC dc, COLORREF colour) : dc(dc), previous(SetTextColor(dc, colour)) {}

TextColourGuard::~TextColourGuard() {
    if (previous != CLR_INVALID)
        SetTextColor(dc, previous);
}

TextAlignmentGuard::TextAlignmentGuard(HDC dc, UINT alignment) : dc(dc), previous(SetTextAlign(dc, alignment)) {}

TextAlignmentGuard::~TextAlignmentGuard() {
    if (previous != GDI_ERROR)
        SetTextAlign(dc, previous);
}

void fillRect(HDC dc, int x, int y, int width, int height, COLORREF colour) {
    // Declared before the guard, so the brush is deselected before it is deleted at the end of the
    // scope.
    Brush brush(CreateSolidBrush(colour));
    SelectionGuard selection(dc, brush.get());
    PatBlt(dc, x, y, width, height, PATCOPY);
}

void textOut(HDC dc, int x, int y, const std::wstring& text) {
    if (!text.empty())
        TextOutW(dc, x, y, text.data(), static_cast<int>(text.size()));
}

PixelSize textExtent(HDC dc, const std::wstring& text) {
    SIZE extent = {};
    // A failed measurement also gives 0 by 0, as an empty text does.
    if (text.empty() || !GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent))
        return {0, 0};
    return {extent.cx, extent.cy};
}

TextMetrics textMetrics(HDC dc) {
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    // For tmHeight 13 and tmExternalLeading 3, rows of text are 16 pixels apart.
    return {metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading};
}

BlitDescriptor::BlitDescriptor(HBITMAP bitmap) : source(bitmap) {
    BITMAP info = {};
    // Without a readable bitmap the size stays 0 by 0, so a blit of it covers no pixels.
    if (bitmap && GetObjectW(bitmap, sizeof info, &info)) {
        width = info.bmWidth;
        height = info.bmHeight;
    }
}

void BlitDescriptor::blit(HDC target) const {
    if (!source)
        return;
    // The bitmap sits in a memory device context compatible with the target for the copy and is
    // deselected when memory goes.
    MemoryDCWithSelection memory(target, source);
    BitBlt(target, destinationX, destinationY, width, height, memory.dc(), sourceX, sourceY, rasterOperation);
}
