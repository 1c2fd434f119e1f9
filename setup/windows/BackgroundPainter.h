#pragma once

#include <windows.h>

#include "windows/Gdi.h"

class VariableStore;

// The look of the setup window: a gradient or solid fill with a heading, a
// subheading and a footer, from the SETUP_WINDOW variables. Drawn once per
// size into a bitmap; painting only copies the bitmap.
class BackgroundPainter {
public:
    explicit BackgroundPainter(VariableStore& variables) : variables(variables) {}

    // Renders the picture for the new client size.
    void resize(HDC windowDC, int width, int height);
    // Copies the picture; nothing before the first resize.
    void paint(HDC paintDC) const;

    HBITMAP pictureHandle() const { return picture.get(); }

private:
    void drawBackground(HDC dc);
    void drawTexts(HDC dc);

    VariableStore& variables;
    Bitmap picture;
    int width = 0;
    int height = 0;
};
