/*
 * Renders the background window into an off-screen bitmap on each resize and copies that bitmap to
 * the screen on paint. resize fills the colour bands and draws the heading, subheading and footer
 * into a memory DC, then swaps the new bitmap in. paint only blits the stored picture, so nothing
 * changes on screen until resize runs again. Colours, fonts, alignments and shadows all come from
 * script variables.
 */
#include "windows/BackgroundPainter.h"

#include <string>

#include "logic/BackgroundLayout.h"
#include "logic/VariableStore.h"

namespace {

struct TextStyle {
    std::string text;
    COLORREF colour;
    bool shadow;
};

TextStyle textStyle(VariableStore& variables, const std::string& part) {
    // One part name gives three variables. For "SWHeading" these are the text, SWHeadingColor for
    // its colour and SWHeading3D for the shadow.
    return {variables.getVariable(part), variables.getVariableNumber(part + "Color", 16),
            variables.isVariableTrue(part + "3D")};
}

// A shadow in black three pixels to the lower right, then the text.
void drawText(HDC dc, const TextPosition& position, const TextStyle& style) {
    TextAlignmentGuard alignment(dc, position.alignment);
    if (style.shadow) {
        TextColourGuard black(dc, RGB(0, 0, 0));
        textOut(dc, position.x + kShadowOffset, position.y + kShadowOffset, style.text);
    }
    TextColourGuard colour(dc, style.colour);
    textOut(dc, position.x, position.y, style.text);
}

} // namespace

void BackgroundPainter::resize(HDC windowDC, int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;

    Bitmap rendered = compatibleBitmap(windowDC, width, height);
    if (!rendered)
        return; // a window of no area; the old picture stays until a real size comes
    {
        MemoryDCWithSelection memory(windowDC, rendered.get());
        drawBackground(memory.dc());
        drawTexts(memory.dc());
    }
    // The bitmap replaces the picture only after the memory DC has let go of it at the end of the
    // block above.
    picture = std::move(rendered);
}

void BackgroundPainter::paint(HDC paintDC) const {
    BlitDescriptor(picture.get()).blit(paintDC);
}

void BackgroundPainter::drawBackground(HDC dc) {
    const bool gradient = variables.isVariableTrue("SWGradientFill");
    const COLORREF from = variables.getVariableNumber("SWColorFrom", 16);
    const COLORREF to = variables.getVariableNumber("SWColorTo", 16);
    for (const ColourBand& band : backgroundBands(height, gradient, from, to))
        fillRect(dc, 0, band.y, width, band.height, band.colour);
}

void BackgroundPainter::drawTexts(HDC dc) {
    // Transparent mode keeps each text's cell from painting over the background.
    BackgroundModeGuard transparent(dc, TRANSPARENT);

    Font headingFont = createFont(variables.getVariableFont("SWHeadingFont"));
    Font subheadingFont = createFont(variables.getVariableFont("SWSubheadingFont"));
    Font footerFont = createFont(variables.getVariableFont("SWFooterFont"));

    // The heading's line height is measured with the heading font selected, because the
    // subheading's position is computed from it.
    int headingLineHeight = 0;
    {
        SelectionGuard font(dc, headingFont.get());
        headingLineHeight = textMetrics(dc).lineHeight;
        drawText(dc, headingPosition(variables.getVariable("SWHeadingAlignment").c_str(), width),
                 textStyle(variables, "SWHeading"));
    }
    {
        SelectionGuard font(dc, subheadingFont.get());
        drawText(dc,
                 subheadingPosition(variables.getVariable("SWSubheadingAlignment").c_str(), width, headingLineHeight),
                 textStyle(variables, "SWSubheading"));
    }
    {
        SelectionGuard font(dc, footerFont.get());
        drawText(dc, footerPosition(variables.getVariable("SWFooterAlignment").c_str(), width, height),
                 textStyle(variables, "SWFooter"));
    }
}
