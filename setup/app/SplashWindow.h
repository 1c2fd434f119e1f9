#pragma once

#include <string>

#include "base/ui/Picture.h"
#include "base/ui/Window.h"

// A borderless window showing a picture file at its natural size, centred on
// the screen. Made hidden; the owner shows it.
class SplashWindow : public Window {
public:
    ~SplashWindow() override;

    // False, and no window, when the picture does not load or the window
    // cannot be made.
    bool create(const wchar_t* className, HWND owner, HINSTANCE instance, const std::string& picturePath);

    void onPaint() override;

private:
    Picture picture;
    bool loaded = false;
};
