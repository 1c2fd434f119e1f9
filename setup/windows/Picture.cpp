/*
 * Loads an image file into an OLE picture object and draws it. loadFromFile reads the whole file
 * into movable global memory, hands that memory to a stream that then owns it, and lets
 * OleLoadPicture decode it. sizeInPixels and render both start from the picture's HIMETRIC size.
 * The one picture pointer is released before each decode and in the destructor.
 */
#include "windows/Picture.h"

namespace {

// Must run straight after the failing call, before another API call can overwrite the thread's
// last error.
HRESULT lastErrorResult() {
    return HRESULT_FROM_WIN32(GetLastError());
}

// The picture's memory, until a stream takes it over.
class GlobalMemory {
public:
    explicit GlobalMemory(SIZE_T size) : handle(GlobalAlloc(GMEM_MOVEABLE, size)) {}
    ~GlobalMemory() {
        if (handle)
            GlobalFree(handle);
    }
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;
    HGLOBAL get() const { return handle; }
    // Gives up ownership, so the destructor frees nothing; used once the stream has taken the
    // memory over.
    HGLOBAL handOver() {
        HGLOBAL taken = handle;
        handle = nullptr;
        return taken;
    }

private:
    HGLOBAL handle;
};

class PictureFile {
public:
    // Share mode 0: while this handle is open, no other open of the file can succeed.
    explicit PictureFile(const std::string& path)
        : handle(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~PictureFile() {
        if (isOpen())
            CloseHandle(handle);
    }
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;
    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle; }

private:
    HANDLE handle;
};

int screenPixelsPerInch(int index) {
    HDC screen = CreateCompatibleDC(nullptr);
    int perInch = GetDeviceCaps(screen, index);
    DeleteDC(screen);
    return perInch;
}

// HIMETRIC counts hundredths of a millimetre, and 25.4 mm make an inch, hence 2540.
constexpr int kHimetricPerInch = 2540;

} // namespace

Picture::~Picture() {
    release();
}

void Picture::release() {
    if (picture)
        picture->Release();
    picture = nullptr;
}

HRESULT Picture::loadFromFile(const std::string& path) {
    PictureFile file(path);
    if (!file.isOpen())
        return lastErrorResult();
    DWORD size = GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE)
        return lastErrorResult();

    GlobalMemory memory(size);
    if (!memory.get())
        return E_OUTOFMEMORY;
    void* bytes = GlobalLock(memory.get());
    DWORD read = 0;
    // All three must hold: a lock, a successful read and every byte read; a short read counts as
    // failure.
    BOOL complete = bytes && ReadFile(file.get(), bytes, size, &read, nullptr) && read == size;
    GlobalUnlock(memory.get());
    if (!complete)
        return E_FAIL;

    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, &stream)))
        return E_OUTOFMEMORY;
    memory.handOver(); // the stream frees it when released

    // The old picture goes only now, so a failure while reading the file above keeps it.
    release();
    HRESULT result = OleLoadPicture(stream, 0, TRUE, IID_IPicture, reinterpret_cast<void**>(&picture));
    stream->Release();
    if (FAILED(result))
        picture = nullptr;
    return result;
}

PixelSize Picture::sizeInPixels() const {
    if (!picture)
        return {0, 0};
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    // Example: 5080 HIMETRIC at 96 dots per inch gives MulDiv(5080, 96, 2540) = 192 pixels.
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
