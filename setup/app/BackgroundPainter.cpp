/*
 * Renders the setup window's background into an offscreen bitmap on each resize and copies that
 * bitmap on paint. resize makes a bitmap the size of the client area, fills it with colour bands
 * from the SW colour variables, then draws the heading, subheading and footer with fonts scaled to
 * the stored DPI and of the character set of the stored code page. The new bitmap replaces the old
 * one only once drawing is done. Each text and its covered rectangle are kept in drawn for
 * drawnTexts.
 */
#include "setup/app/BackgroundPainter.h"

#include <string>

#include "base/display/DpiScaling.h"
#include "base/script/VariableStore.h"
#include "base/system/WideText.h"
#include "base/text/TextCodePage.h"
#include "setup/logic/BackgroundLayout.h"

namespace {

struct TextStyle {
    std::wstring text;
    COLORREF colour;
    bool shadow;
};

// A part reads three variables: the text under its own name, the colour as a number from the name
// plus "Color", and the shadow switch from the name plus "3D"; "SWHeading" reads SWHeadingColor
// and SWHeading3D.
TextStyle textStyle(VariableStore& variables, const std::string& part) {
    return {widen(variables.getVariable(part)), variables.getVariableNumber(part + "Color", 16),
            variables.isVariableTrue(part + "3D")};
}

// A shadow in black three pixels (at 96 DPI) to the lower right, then the
// text. Gives back the rectangle it covers.
PixelRect drawText(HDC dc, const TextPosition& position, const TextStyle& style, int dpi) {
    TextAlignmentGuard alignment(dc, position.alignment);
    // The same offset places the shadow and widens the returned box; with no shadow it is 0, so
    // the box is the bare text extent.
    const int offset = style.shadow ? shadowOffset(dpi) : 0;
    if (style.shadow) {
        // The black is held only inside this block, for the shadow; the text's own colour is set
        // after it.
        TextColourGuard black(dc, RGB(0, 0, 0));
        textOut(dc, position.x + offset, position.y + offset, style.text);
    }
    TextColourGuard colour(dc, style.colour);
    textOut(dc, position.x, position.y, style.text);
    return textBox(position, textExtent(dc, style.text), offset);
}

Font fontAtDpi(FontDescription description, BYTE charset, int dpi) {
    // The description is taken by value, so only this copy's height is scaled.
    description.height = scaledFontHeight(description.height, dpi);
    return createFont(description, charset);
}

} // namespace

void BackgroundPainter::resize(HDC windowDC, int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;

    Bitmap rendered = compatibleBitmap(windowDC, width, height);
    if (!rendered)
        return; // a window of no area; the old picture stays until a real size comes
    {
        // The memory DC and its selection end with this block, before the bitmap is moved into
        // picture.
        MemoryDCWithSelection memory(windowDC, rendered.get());
        drawBackground(memory.dc());
        drawTexts(memory.dc());
    }
    // Assigned only after drawing, so a failed compatibleBitmap above leaves the previous picture
    // in place.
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
    // Transparent, so the text cells do not paint over the gradient or fill.
    BackgroundModeGuard transparent(dc, TRANSPARENT);

    const BYTE charset = codepage::fontCharset(codePage);
    // The three fonts are made before the blocks, so each outlives the SelectionGuard that selects
    // it.
    Font headingFont = fontAtDpi(variables.getVariableFont("SWHeadingFont"), charset, dpi);
    Font subheadingFont = fontAtDpi(variables.getVariableFont("SWSubheadingFont"), charset, dpi);
    Font footerFont = fontAtDpi(variables.getVariableFont("SWFooterFont"), charset, dpi);
    // "SWFooter" reads "SWFooterAlignment"; the c_str of the returned string is used only within
    // the call that takes it.
    auto alignment = [this](const char* part) { return variables.getVariable(std::string(part) + "Alignment"); };

    int headingLineHeight = 0;
    {
        SelectionGuard font(dc, headingFont.get());
        // Measured while the heading font is selected; subheadingPosition uses it to place the
        // subheading below the heading, so the heading must be drawn first.
        headingLineHeight = textMetrics(dc).lineHeight;
        TextStyle style = textStyle(variables, "SWHeading");
        drawn.headingBox = drawText(dc, headingPosition(alignment("SWHeading").c_str(), width, dpi), style, dpi);
        drawn.heading = style.text;
    }
    {
        SelectionGuard font(dc, subheadingFont.get());
        TextStyle style = textStyle(variables, "SWSubheading");
        drawn.subheadingBox = drawText(
            dc, subheadingPosition(alignment("SWSubheading").c_str(), width, headingLineHeight, dpi), style, dpi);
        drawn.subheading = style.text;
    }
    {
        SelectionGuard font(dc, footerFont.get());
        TextStyle style = textStyle(variables, "SWFooter");
        drawn.footerBox = drawText(dc, footerPosition(alignment("SWFooter").c_str(), width, height, dpi), style, dpi);
        drawn.footer = style.text;
    }
}
