#pragma once

#include <windows.h>

#include <string>

#include "base/ui/Gdi.h"
#include "base/ui/Picture.h"

// The picture at the side of a page, control 1040, which keeps the size of
// its frame on the template. It shows the built-in picture, drawn to fill the
// frame from the drawing made for the nearest larger size, unless a picture
// file has loaded: then that picture is drawn at its natural size (at 96 DPI,
// grown with the resolution of the page) from the top-left corner, cut off
// by the control's edges.
class SidePicture {
public:
    explicit SidePicture(HWND control) : window(control) {}
    ~SidePicture();
    SidePicture(const SidePicture&) = delete;
    SidePicture& operator=(const SidePicture&) = delete;

    // Takes over the control's painting.
    void attach();
    // Loads the picture file; an empty path changes nothing.
    void setPath(const std::string& picturePath);
    // Gives the control its own procedure back.
    void detach();

    bool isLoaded() const { return loaded; }

private:
    static LRESULT CALLBACK procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT paint(HWND control);
    void drawBuiltIn(HDC dc, const RECT& frame);

    HWND window;
    Picture picture;
    bool loaded = false;
    WNDPROC previousProc = nullptr;
    std::string path;
    // The built-in picture's drawings, smallest first, its shapes over the sky;
    // composed when attached.
    Bitmap drawings[3];
};
