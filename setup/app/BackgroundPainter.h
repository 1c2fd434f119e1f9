#pragma once

#include <windows.h>

#include <string>

#include "base/display/DpiScaling.h"
#include "base/ui/Gdi.h"

class VariableStore;

// The look of the setup window: a gradient or solid fill with a heading, a
// subheading and a footer, from the SETUP_WINDOW variables. Drawn once per
// size into a bitmap; painting only copies the bitmap.
//
// The texts are drawn through the wide-character functions, converted with
// the code page of the language in use, with fonts of its character set.
// The script gives font heights in pixels at 96 DPI; they and the margins are
// drawn at the resolution of the window.
class BackgroundPainter {
public:
    explicit BackgroundPainter(VariableStore& variables) : variables(variables) {}

    // The code page of the texts from the next resize on; 0 is the system's.
    void setCodePage(unsigned textCodePage) { codePage = textCodePage; }
    unsigned textCodePage() const { return codePage; }
    // The resolution of the window from the next resize on.
    void setDpi(int windowDpi) { dpi = windowDpi; }
    int windowDpi() const { return dpi; }

    // The texts as the last resize drew them, and the rectangles they cover
    // with their shadows, for a look from outside.
    struct DrawnTexts {
        std::wstring heading;
        std::wstring subheading;
        std::wstring footer;
        PixelRect headingBox;
        PixelRect subheadingBox;
        PixelRect footerBox;
    };
    const DrawnTexts& drawnTexts() const { return drawn; }

    // Renders the picture for the new client size.
    void resize(HDC windowDC, int width, int height);
    // Copies the picture; nothing before the first resize.
    void paint(HDC paintDC) const;

    HBITMAP pictureHandle() const { return picture.get(); }

private:
    void drawBackground(HDC dc);
    void drawTexts(HDC dc);

    VariableStore& variables;
    unsigned codePage = 0;
    int dpi = 96;
    DrawnTexts drawn;
    Bitmap picture;
    int width = 0;
    int height = 0;
};
