#include "base/ui/Picture.h"

#include "base/system/UniqueHandle.h"
#include "base/ui/Gdi.h"

namespace {

HRESULT lastErrorResult() {
    return HRESULT_FROM_WIN32(GetLastError());
}

int screenPixelsPerInch(int index) {
    MemoryDC screen(CreateCompatibleDC(nullptr));
    return GetDeviceCaps(screen.get(), index);
}

constexpr int kHimetricPerInch = 2540;

} // namespace

HRESULT Picture::loadFromFile(const std::string& path) {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return lastErrorResult();
    DWORD size = GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE)
        return lastErrorResult();

    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!memory)
        return E_OUTOFMEMORY;
    void* bytes = GlobalLock(memory.get());
    DWORD read = 0;
    BOOL complete = bytes && ReadFile(file.get(), bytes, size, &read, nullptr) && read == size;
    GlobalUnlock(memory.get());
    if (!complete)
        return E_FAIL;

    Microsoft::WRL::ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, stream.GetAddressOf())))
        return E_OUTOFMEMORY;
    memory.release(); // the stream frees it when released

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
