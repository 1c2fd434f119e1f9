/*
 * Loads a picture file through OLE, then reports its size and draws it. loadFromFile reads the
 * whole file and copies it into movable global memory. It wraps that memory in a stream that owns
 * it and hands the stream to OleLoadPicture. sizeInPixels and render both read the picture's
 * HIMETRIC width and height: one scales them to screen pixels, the other passes them to Render as
 * the source rectangle.
 */
#include "base/ui/Picture.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WholeFile.h"
#include "base/ui/Gdi.h"

#include <cstring>

namespace {

HRESULT lastErrorResult() {
    return HRESULT_FROM_WIN32(GetLastError());
}

// A memory DC compatible with the screen reports the screen's resolution for LOGPIXELSX or
// LOGPIXELSY; each call makes and frees its own DC.
int screenPixelsPerInch(int index) {
    MemoryDC screen(CreateCompatibleDC(nullptr));
    return GetDeviceCaps(screen.get(), index);
}

// HIMETRIC units are hundredths of a millimetre, and an inch is 25.4 mm.
constexpr int kHimetricPerInch = 2540;

} // namespace

HRESULT Picture::loadFromFile(const std::string& path) {
    bool whole = false;
    // A file that could not be read in full leaves whole false and fails the load with E_FAIL,
    // rather than loading part of it.
    std::optional<std::string> bytes = readWholeFile(path, std::numeric_limits<std::uint32_t>::max(), &whole);
    if (!bytes)
        return lastErrorResult();
    if (!whole)
        return E_FAIL;

    // The stream reads from global memory, which it frees when it goes.
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes->size()));
    if (!memory)
        return E_OUTOFMEMORY;
    void* target = GlobalLock(memory.get());
    if (!target)
        return E_FAIL;
    std::memcpy(target, bytes->data(), bytes->size());
    GlobalUnlock(memory.get());

    Microsoft::WRL::ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, stream.GetAddressOf())))
        return E_OUTOFMEMORY;
    memory.release(); // the stream frees it when released

    // The old picture is dropped before the load, so a failed load leaves the object empty, not
    // holding the previous picture.
    release();
    HRESULT result =
        OleLoadPicture(stream.Get(), 0, TRUE, IID_IPicture, reinterpret_cast<void**>(picture.GetAddressOf()));
    if (FAILED(result))
        picture.Reset();
    return result;
}

PixelSize Picture::sizeInPixels() const {
    if (!picture)
        return {0, 0};
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    // MulDiv multiplies in 64 bits and rounds: a width of 2540 at 96 dots per inch gives 96
    // pixels, and 5080 at 120 gives 240.
    return {MulDiv(width, screenPixelsPerInch(LOGPIXELSX), kHimetricPerInch),
            MulDiv(height, screenPixelsPerInch(LOGPIXELSY), kHimetricPerInch)};
}

HRESULT Picture::render(HDC dc, const RECT& rect) const {
    if (!picture)
        return E_UNEXPECTED;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    // HIMETRIC runs upwards: starting at the bottom with a negative height
    // draws the picture the right way up.
    return picture->Render(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, height, width,
                           -height, &rect);
}
