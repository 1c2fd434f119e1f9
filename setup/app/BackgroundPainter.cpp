#include "setup/app/BackgroundPainter.h"

#include <string>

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

TextStyle textStyle(VariableStore& variables, const std::string& part) {
    return {widen(variables.getVariable(part)), variables.getVariableNumber(part + "Color", 16),
            variables.isVariableTrue(part + "3D")};
}

// A shadow in black three pixels to the lower right, then the text.
// Gives back the text it drew.
std::wstring drawText(HDC dc, const TextPosition& position, const TextStyle& style) {
    TextAlignmentGuard alignment(dc, position.alignment);
    if (style.shadow) {
        TextColourGuard black(dc, RGB(0, 0, 0));
        textOut(dc, position.x + kShadowOffset, position.y + kShadowOffset, style.text);
    }
    TextColourGuard colour(dc, style.colour);
    textOut(dc, position.x, position.y, style.text);
    return style.text;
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
    BackgroundModeGuard transparent(dc, TRANSPARENT);

    const BYTE charset = codepage::fontCharset(codePage);
    Font headingFont = createFont(variables.getVariableFont("SWHeadingFont"), charset);
    Font subheadingFont = createFont(variables.getVariableFont("SWSubheadingFont"), charset);
    Font footerFont = createFont(variables.getVariableFont("SWFooterFont"), charset);

    int headingLineHeight = 0;
    {
        SelectionGuard font(dc, headingFont.get());
        headingLineHeight = textMetrics(dc).lineHeight;
        drawn.heading = drawText(dc, headingPosition(variables.getVariable("SWHeadingAlignment").c_str(), width),
                                 textStyle(variables, "SWHeading"));
    }
    {
        SelectionGuard font(dc, subheadingFont.get());
        drawn.subheading = drawText(
            dc, subheadingPosition(variables.getVariable("SWSubheadingAlignment").c_str(), width, headingLineHeight),
            textStyle(variables, "SWSubheading"));
    }
    {
        SelectionGuard font(dc, footerFont.get());
        drawn.footer = drawText(dc, footerPosition(variables.getVariable("SWFooterAlignment").c_str(), width, height),
                                textStyle(variables, "SWFooter"));
    }
}
