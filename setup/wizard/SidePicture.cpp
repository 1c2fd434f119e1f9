#include "setup/wizard/SidePicture.h"

#include "base/ui/Gdi.h"
#include "base/ui/WindowObject.h"

SidePicture::~SidePicture() {
    // A page that ends without its onDestroy still leaves the control sound.
    if (previousProc)
        detach();
}

void SidePicture::attach() {
    if (!window || previousProc)
        return;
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
    PixelSize size = loaded && !path.empty() ? picture.sizeInPixels() : PixelSize{0, 0};
    if (size.width <= 0 || size.height <= 0)
        return CallWindowProcW(previousProc, control, WM_PAINT, 0, 0);
    PaintContext paint(control);
    RECT rect = {0, 0, size.width, size.height};
    picture.render(paint.dc(), rect);
    return 0;
}
