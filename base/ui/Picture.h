#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <ole2.h>
#include <olectl.h>

#include <wrl/client.h>

#include <string>

#include "base/display/DpiScaling.h"

// A picture file loaded through OLE: bitmaps, JPEG, GIF, icons, metafiles.
// Empty until a load succeeds; owns one reference to the picture object.
class Picture {
public:
    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&&) = default;
    Picture& operator=(Picture&&) = default;

    // S_OK when the file was read and is a picture; never throws.
    HRESULT loadFromFile(const std::string& path);
    // The natural size at the screen's resolution; 0 by 0 when empty.
    PixelSize sizeInPixels() const;
    // Draws the whole picture upright into the rectangle.
    HRESULT render(HDC dc, const RECT& rect) const;
    void release() { picture.Reset(); }
    bool empty() const { return picture == nullptr; }

private:
    Microsoft::WRL::ComPtr<IPicture> picture;
};
