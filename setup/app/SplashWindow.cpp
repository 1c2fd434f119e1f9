/*
 * Loads the picture, makes a popup whose client area has the picture's pixel size, centres it, and
 * paints the picture there; the picture is released on destruction only if it loaded.
 */
#include "setup/app/SplashWindow.h"

#include "base/ui/Gdi.h"
#include "base/ui/WindowPlacement.h"

SplashWindow::~SplashWindow() {
    if (loaded)
        picture.release();
}

bool SplashWindow::create(const wchar_t* className, HWND owner, HINSTANCE instance, const std::string& picturePath) {
    loaded = picture.loadFromFile(picturePath) == S_OK;
    if (!loaded)
        return false;

    PixelSize size = picture.sizeInPixels();
    RECT rect = {0, 0, size.width, size.height};
    // The frame is added around the picture's rectangle, so left and top can become negative; the
    // size comes from the adjusted rectangle, and centerWindow then moves it.
    AdjustWindowRectEx(&rect, WS_POPUP, FALSE, WS_EX_DLGMODALFRAME);
    handle = CreateWindowExW(WS_EX_DLGMODALFRAME, className, nullptr, WS_POPUP, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, owner, nullptr, instance, this);
    if (!handle)
        return false;
    centerWindow(handle);
    return true;
}

void SplashWindow::onPaint() {
    PaintContext paint(handle);
    PixelSize size = picture.sizeInPixels();
    // A picture that reports no size is not rendered.
    if (size.width > 0 && size.height > 0) {
        RECT rect = {0, 0, size.width, size.height};
        picture.render(paint.dc(), rect);
    }
}
