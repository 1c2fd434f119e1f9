#include "setup/wizard/SidePicture.h"

#include "base/display/DpiScaling.h"
#include "base/display/Rle4Bitmap.h"
#include "base/ui/ModalDialog.h"
#include "base/ui/ResourceBytes.h"
#include "base/ui/WindowDpi.h"
#include "base/ui/WindowObject.h"
#include "setup/logic/SideSky.h"
#include "setup/wizard/ResourceIds.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr int kDrawingIds[] = {IDB_SIDE_PICTURE, IDB_SIDE_PICTURE_150, IDB_SIDE_PICTURE_200};

// One drawing of the built-in picture: its stored shapes over the sky, in a
// DIB section of its own; none when the resource is missing or damaged. The
// resource's bytes are read here: LoadImage makes no DIB section of
// run-length codes, and would show the key's colour where the sky belongs.
Bitmap composedDrawing(HINSTANCE module, int id) {
    const ResourceBytes stored = resourceBytes(module, RT_BITMAP, id);
    IndexedPicture shapes;
    if (!stored || readRle4Bitmap(stored.data, stored.size, shapes) != Rle4Result::Decoded)
        return {};
    const std::vector<std::uint32_t> pixels = composeSidePicture(shapes);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shapes.width;
    info.bmiHeader.biHeight = -shapes.height; // top-down, as the pixels are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap drawing(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!drawing || !bits)
        return {};
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof pixels[0]);
    return drawing;
}

PixelSize bitmapSize(HBITMAP bitmap) {
    BITMAP info = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

// Averages the pixels a smaller copy takes from, rather than dropping some,
// which would break the outlines of a picture.
class SmoothStretch {
public:
    explicit SmoothStretch(HDC dc) : dc(dc), previous(SetStretchBltMode(dc, HALFTONE)) {
        // HALFTONE asks for the brush origin to be set again after it.
        SetBrushOrgEx(dc, 0, 0, nullptr);
    }
    ~SmoothStretch() {
        if (previous)
            SetStretchBltMode(dc, previous);
    }
    SmoothStretch(const SmoothStretch&) = delete;
    SmoothStretch& operator=(const SmoothStretch&) = delete;

private:
    HDC dc;
    int previous;
};

} // namespace

SidePicture::~SidePicture() {
    // A page that ends without its onDestroy still leaves the control sound.
    if (previousProc)
        detach();
}

void SidePicture::attach() {
    if (!window || previousProc)
        return;
    HINSTANCE module = moduleOf(window);
    for (std::size_t i = 0; i < std::size(kDrawingIds); ++i)
        drawings[i] = composedDrawing(module, kDrawingIds[i]);
    attachObject(window, this);
    previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SidePicture::procedure)));
}

void SidePicture::setPath(const std::string& picturePath) {
    path = picturePath;
    if (!path.empty())
        loaded = picture.loadFromFile(path) == S_OK;
}

void SidePicture::detach() {
    if (window && previousProc) {
        detachObject(window);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
        previousProc = nullptr;
    }
    if (loaded)
        picture.release();
    loaded = false;
}

LRESULT CALLBACK SidePicture::procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = attachedObject<SidePicture>(control);
    if (!self)
        return 0;
    if (message == WM_PAINT)
        return self->paint(control);
    return CallWindowProcW(self->previousProc, control, message, wParam, lParam);
}

LRESULT SidePicture::paint(HWND control) {
    RECT frame = {};
    GetClientRect(control, &frame);
    PixelSize natural = loaded && !path.empty() ? picture.sizeInPixels() : PixelSize{0, 0};
    if (natural.width <= 0 || natural.height <= 0) {
        if (!drawings[0])
            return CallWindowProcW(previousProc, control, WM_PAINT, 0, 0);
        PaintContext paint(control);
        drawBuiltIn(paint.dc(), frame);
        return 0;
    }
    PaintContext paint(control);
    SmoothStretch smooth(paint.dc());
    const PixelSize size = scaleSizeForDpi(natural, windowDpi(control));
    RECT rect = {0, 0, size.width, size.height};
    picture.render(paint.dc(), rect);
    return 0;
}

void SidePicture::drawBuiltIn(HDC dc, const RECT& frame) {
    std::vector<PixelSize> sizes;
    for (const Bitmap& drawing : drawings)
        sizes.push_back(bitmapSize(drawing.get()));
    const PixelRect target = coverFrame(sizes[0], {frame.right - frame.left, frame.bottom - frame.top});
    const PixelSize targetSize = {target.right - target.left, target.bottom - target.top};
    const std::size_t chosen = pictureForSize(sizes, targetSize);
    if (!drawings[chosen])
        return;
    MemoryDCWithSelection source(dc, drawings[chosen].get());
    const PixelSize& size = sizes[chosen];
    if (size.width == targetSize.width && size.height == targetSize.height) {
        BitBlt(dc, target.left, target.top, size.width, size.height, source.dc(), 0, 0, SRCCOPY);
        return;
    }
    SmoothStretch smooth(dc);
    StretchBlt(dc, target.left, target.top, targetSize.width, targetSize.height, source.dc(), 0, 0, size.width,
               size.height, SRCCOPY);
}
