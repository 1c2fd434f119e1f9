/*
 * Renders BackgroundPainter into bitmaps and checks the resulting pixels. SetUp gives every test a
 * flat black background with white texts in bold 30-pixel Arial. Each test overrides some
 * variables and calls render, which resizes the painter against the screen DC and reads its
 * picture back as a PixelGrid. Text is found with boundsOf and a colour predicate, so the tests
 * need ink in a colour the background does not have. Reference line heights are measured with
 * createFont on a memory DC. The painter's drawnTexts report is checked against both the layout
 * rules and the pixels.
 */
#include "setup/app/BackgroundPainter.h"
#include "base/display/DpiScaling.h"
#include "base/script/FontDescription.h"
#include "base/script/VariableStore.h"
#include "helpers/Pixels.h"
#include "setup/logic/BackgroundLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BackgroundPainterTest : public ::testing::Test {
protected:
    // Negative font heights ask for pixel heights. Tests that need a gradient, another colour or
    // some text set those variables on top of these defaults.
    void SetUp() override {
        variables.setVariable("SWGradientFill", "N");
        variables.setVariable("SWColorFrom", "000000");
        for (const char* part : {"SWHeading", "SWSubheading", "SWFooter"}) {
            variables.setVariable(std::string(part) + "Color", "FFFFFF");
            variables.setVariable(std::string(part) + "Font", "Arial,-30,700");
        }
    }
    // The screen DC comes from GetDC in the member initialiser and is released only here, once per
    // test.
    void TearDown() override { ReleaseDC(nullptr, screen); }

    // Each call reads the variables as they are now, so a test can change a variable and render
    // again. The bitmap behind pictureHandle is copied into a PixelGrid.
    PixelGrid render(int width, int height) {
        painter.resize(screen, width, height);
        return readBitmap(painter.pictureHandle());
    }

    static bool isWhite(COLORREF colour) { return colour == RGB(255, 255, 255); }

    // Gives the line height GDI really produces for a font description, so positions are compared
    // with GDI's result rather than with the nominal size.
    int lineHeight(const char* fontDescription) {
        Font font = createFont(parseFontDescription(fontDescription));
        MemoryDC dc(CreateCompatibleDC(screen));
        SelectionGuard selection(dc.get(), font.get());
        int height = textMetrics(dc.get()).lineHeight;
        return height;
    }

    // The variable store is declared before the painter that is built from it, so it already
    // exists when the painter is constructed.
    VariableStore variables;
    BackgroundPainter painter{variables};
    HDC screen = GetDC(nullptr);
};

} // namespace

TEST_F(BackgroundPainterTest, GradientFromBlueToBlackOn768Rows) {
    variables.setVariable("SWGradientFill", "Y");
    // FF0000 gives pure blue, because the number holds red in its lowest byte.
    variables.setVariable("SWColorFrom", "FF0000");
    variables.setVariable("SWColorTo", "000000");
    PixelGrid grid = render(16, 768);

    // The start colour holds for the first 288 rows, three eighths of 768. The gradient spans the
    // remaining 480 rows.
    for (int y = 0; y < 288; ++y)
        ASSERT_EQ(grid.at(8, y), RGB(0, 0, 255)) << "row " << y;
    int previousBlue = 255;
    for (int y = 288; y < 768; ++y) {
        const int blue = GetBValue(grid.at(8, y));
        // Each row is one colour across its whole width, and only the blue channel changes.
        ASSERT_EQ(grid.at(0, y), grid.at(15, y)) << "row " << y;
        ASSERT_EQ(GetRValue(grid.at(8, y)) + GetGValue(grid.at(8, y)), 0) << "row " << y;
        ASSERT_LE(blue, previousBlue) << "row " << y;
        previousBlue = blue;
    }
    // Blue falls with the square of the distance into the gradient: 240 rows in, 255 * 57600 /
    // 230400 truncates to 63, which leaves a blue of 192.
    EXPECT_EQ(grid.at(8, 288 + 240), RGB(0, 0, 255 - 255 * 240 * 240 / (480 * 480)));
    EXPECT_EQ(grid.at(8, 767), RGB(0, 0, 0));
    // Only the very last row reaches the end colour; the row before it is not yet black.
    EXPECT_NE(grid.at(8, 766), RGB(0, 0, 0));
}

// An empty value gives black. "C08040" gives red 0x40, green 0x80 and blue 0xC0, so the digits
// read in the same byte order as a COLORREF.
TEST_F(BackgroundPainterTest, ColourNumbersHoldRedInTheLowestByte) {
    struct Case {
        const char* value;
        COLORREF colour;
    } const cases[] = {{"FF", RGB(255, 0, 0)},
                       {"FF00", RGB(0, 255, 0)},
                       {"FF0000", RGB(0, 0, 255)},
                       {"", RGB(0, 0, 0)},
                       {"C08040", RGB(0x40, 0x80, 0xC0)}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.value);
        variables.setVariable("SWColorFrom", test.value);
        // With no gradient, the whole picture is one colour, checked at two opposite corners.
        PixelGrid grid = render(20, 30);
        EXPECT_EQ(grid.at(0, 0), test.colour);
        EXPECT_EQ(grid.at(19, 29), test.colour);
    }
}

// Alignment 1 centres the text and 2 puts its right edge 20 pixels from the right. Anything else,
// "0" or "L", starts it 20 pixels from the left. "1x" still centres, so only the first character
// counts.
TEST_F(BackgroundPainterTest, TextsSitWhereTheirAlignmentPutsThem) {
    const int W = 600, H = 300;
    struct Case {
        const char* part;
        const char* alignment;
        int left, right; // where the text's ink must lie, inclusive
    } const cases[] = {
        {"SWHeading", "0", 20, 40}, {"SWHeading", "2", W - 45, W - 20}, {"SWSubheading", "1", 0, 0},
        {"SWFooter", "L", 20, 40},  {"SWFooter", "2", W - 45, W - 20},  {"SWHeading", "1x", 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.part) + " aligned " + test.alignment);
        // All three texts are cleared first, so the white ink found belongs only to this case's
        // text and not to one left by the previous case.
        for (const char* part : {"SWHeading", "SWSubheading", "SWFooter"})
            variables.setVariable(part, "");
        variables.setVariable(test.part, "MMMM");
        variables.setVariable(std::string(test.part) + "Alignment", test.alignment);
        PixelBounds ink = boundsOf(render(W, H), isWhite);
        ASSERT_FALSE(ink.empty);
        // The small ranges allow for the few pixels between a text's edge and where its glyphs'
        // ink begins.
        if (test.alignment[0] == '1') {
            EXPECT_NEAR((ink.left + ink.right) / 2, W / 2, 4);
        } else if (test.alignment[0] == '2') {
            EXPECT_LE(ink.right, W - 20);
            EXPECT_GE(ink.right, W - 25);
        } else {
            EXPECT_GE(ink.left, 20);
            EXPECT_LE(ink.left, 25);
        }
        // A heading starts 10 pixels below the top, and a footer ends 10 pixels above the bottom.
        // The subheading's place depends on the heading, which another test checks.
        if (std::string(test.part) == "SWHeading") {
            EXPECT_GE(ink.top, 10);
            EXPECT_LT(ink.top, 25);
        } else if (std::string(test.part) == "SWFooter") {
            EXPECT_LE(ink.bottom, H - 10);
            EXPECT_GT(ink.bottom, H - 20);
        }
    }
}

// The grey background lets both the white text and a black shadow be found. A value of "N" leaves
// no black pixel at all, while "Yes" draws the shadow with its bottom-right corner 3 pixels beyond
// the text's.
TEST_F(BackgroundPainterTest, ShadowIsBlackAndThreePixelsDownRight) {
    variables.setVariable("SWColorFrom", "808080");
    variables.setVariable("SWHeading", "MMMM");
    auto isBlack = [](COLORREF colour) { return colour == RGB(0, 0, 0); };

    variables.setVariable("SWHeading3D", "N");
    EXPECT_TRUE(boundsOf(render(400, 200), isBlack).empty);

    variables.setVariable("SWHeading3D", "Yes");
    PixelGrid grid = render(400, 200);
    PixelBounds text = boundsOf(grid, isWhite);
    PixelBounds shadow = boundsOf(grid, isBlack);
    ASSERT_FALSE(shadow.empty);
    EXPECT_EQ(shadow.right, text.right + 3);
    EXPECT_EQ(shadow.bottom, text.bottom + 3);
}

TEST_F(BackgroundPainterTest, HeadingLineHeightPlacesTheSubheading) {
    // A height counts only when a comma follows it.
    ASSERT_GT(lineHeight("Arial,80,"), lineHeight("Arial,40,"));
    variables.setVariable("SWSubheading", "MMMM");
    variables.setVariable("SWSubheadingFont", "Arial,-12,");

    // No heading text is set, yet the heading font's line height still decides where the
    // subheading goes.
    variables.setVariable("SWHeadingFont", "Arial,40,");
    PixelBounds small = boundsOf(render(400, 300), isWhite);
    variables.setVariable("SWHeadingFont", "Arial,80,");
    PixelBounds large = boundsOf(render(400, 300), isWhite);
    ASSERT_FALSE(small.empty);
    // The subheading moves down by exactly as much as the heading's line height grows, so its top
    // is that line height plus a fixed gap of at least 20 pixels.
    EXPECT_EQ(large.top - small.top, lineHeight("Arial,80,") - lineHeight("Arial,40,"));
    EXPECT_GE(small.top, lineHeight("Arial,40,") + 20);

    // The subheading's own font does not move it.
    variables.setVariable("SWSubheadingFont", "Arial,-30,");
    // A bigger subheading font must leave its top in the same 20 to 30 pixel band past the
    // heading's line height.
    PixelBounds own = boundsOf(render(400, 300), isWhite);
    EXPECT_GE(own.top, lineHeight("Arial,80,") + 20);
    EXPECT_LT(own.top, lineHeight("Arial,80,") + 30);
}

// Font heights and weights are bounded before they reach LOGFONTW. Values in range pass unchanged,
// while the extreme 32-bit values come out as height -1000 with weight 0, or as 1000 with 1000.
TEST_F(BackgroundPainterTest, FontsOutOfRangeReachGdiBounded) {
    const struct {
        const char* description;
        LONG height;
        LONG weight;
    } cases[] = {
        {"Arial,-30,700,", -30, 700},
        {"Arial,-2147483648,-2147483648,", -1000, 0},
        {"Arial,2147483647,2147483647,", 1000, 1000},
    };
    for (const auto& c : cases) {
        LOGFONTW font = logFont(parseFontDescription(c.description));
        EXPECT_EQ(font.lfHeight, c.height) << c.description;
        EXPECT_EQ(font.lfWeight, c.weight) << c.description;
    }
    // Unbounded, this height gave a font one pixel high.
    EXPECT_EQ(lineHeight("Arial,-2147483648,"), lineHeight("Arial,-1000,"));

    // A heading in the most extreme font still leaves visible ink.
    variables.setVariable("SWHeading", "MMMM");
    variables.setVariable("SWHeadingFont", "Arial,-2147483648,-2147483648,");
    PixelBounds ink = boundsOf(render(400, 300), isWhite);
    EXPECT_FALSE(ink.empty);
}

TEST_F(BackgroundPainterTest, PaintCopiesThePictureAndNothingBeforeTheFirstResize) {
    HDC target = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 40, 40);
    HGDIOBJ previous = SelectObject(target, canvas);
    // An odd fill colour marks every pixel that paint leaves untouched.
    fillRect(target, 0, 0, 40, 40, RGB(1, 2, 3));

    // Before the first resize there is no picture, so painting changes nothing.
    painter.paint(target);
    EXPECT_EQ(GetPixel(target, 10, 10), RGB(1, 2, 3));

    // FF is red in the lowest byte, so the 20 by 20 picture is pure red.
    variables.setVariable("SWColorFrom", "FF");
    painter.resize(screen, 20, 20);
    painter.paint(target);
    EXPECT_EQ(GetPixel(target, 19, 19), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(target, 20, 20), RGB(1, 2, 3)); // the picture's own size, no stretching

    // The DC's first bitmap is selected back so the canvas is no longer selected when it is
    // deleted.
    SelectObject(target, previous);
    DeleteObject(canvas);
    DeleteDC(target);
}

TEST_F(BackgroundPainterTest, TextsAreDrawnWithTheLanguagesLetters) {
    // The texts are UTF-8; the language's code page picks the font's
    // character set.
    const struct {
        const char* name;
        unsigned codePage;
        std::string heading;
        std::wstring drawn;
    } cases[] = {
        {"Turkish", 1254, "Kurulum ışğİçöü", L"Kurulum ışğİçöü"},
        {"UTF-8", 65001, "Εγκατάσταση", L"Εγκατάσταση"},
        {"the system's", 0, "Café", L"Café"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        variables.setVariable("SWHeading", c.heading);
        variables.setVariable("SWSubheading", c.heading + "!");
        variables.setVariable("SWFooter", "Lintrel Soft");
        painter.setCodePage(c.codePage);
        PixelGrid grid = render(400, 300);
        // drawnTexts holds the wide strings handed to drawing, so decoding is checked apart from
        // how the glyphs look.
        EXPECT_EQ(painter.drawnTexts().heading, c.drawn);
        EXPECT_EQ(painter.drawnTexts().subheading, c.drawn + L"!");
        EXPECT_EQ(painter.drawnTexts().footer, L"Lintrel Soft");
        EXPECT_FALSE(boundsOf(grid, isWhite).empty) << "no text drawn";
    }
}

TEST_F(BackgroundPainterTest, TheDemosTextsFitOneScreenAtEveryResolution) {
    // The demo's SETUP_WINDOW on a screen of 1024 by 768 pixels at 100 %,
    // and on the same screen at 150 and 200 %, with as many more pixels.
    const struct {
        const char* part;
        const char* text;
        const char* font;
        const char* colour;
        const char* alignment;
        const char* shadow;
    } parts[] = {
        {"SWHeading", "Trayvik 1.00", "Arial,-36,700,1,0,0", "FFFFFF", "0", "Yes"},
        {"SWSubheading", "Opens and closes the tray of the CD drive", "Arial,-20,700,0,0,0", "FFC0C0", "0", "No"},
        {"SWFooter", "Lintrel Soft", "Arial,-14,400,0,0,0", "C0C0C0", "2", "No"},
    };
    for (const auto& part : parts) {
        const std::string name = part.part;
        variables.setVariable(name, part.text);
        variables.setVariable(name + "Font", part.font);
        variables.setVariable(name + "Color", part.colour);
        variables.setVariable(name + "Alignment", part.alignment);
        variables.setVariable(name + "3D", part.shadow);
    }
    variables.setVariable("SWGradientFill", "Y");
    variables.setVariable("SWColorFrom", "800000");

    int headingHeightAt96 = 0;
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        // At 144 DPI the screen is 1536 by 1152; at 192 DPI it is 2048 by 1536.
        const int width = 1024 * dpi / 96, height = 768 * dpi / 96;
        // setDpi comes before render, so the picture built by resize uses the scaled margins and
        // fonts.
        painter.setDpi(dpi);
        PixelGrid grid = render(width, height);
        const auto& drawn = painter.drawnTexts();
        // Every reported box lies inside the picture, and the three stack from top to bottom
        // without overlapping.
        for (const PixelRect& box : {drawn.headingBox, drawn.subheadingBox, drawn.footerBox}) {
            EXPECT_GE(box.left, 0);
            EXPECT_GE(box.top, 0);
            EXPECT_LE(box.right, width);
            EXPECT_LE(box.bottom, height);
        }
        EXPECT_LE(drawn.headingBox.bottom, drawn.subheadingBox.top);
        EXPECT_LE(drawn.subheadingBox.bottom, drawn.footerBox.top);
        // The margins and the font grow with the resolution.
        EXPECT_EQ(drawn.headingBox.left, scaleForDpi(20, dpi));
        EXPECT_EQ(drawn.headingBox.top, scaleForDpi(10, dpi));
        EXPECT_EQ(drawn.footerBox.right, width - scaleForDpi(20, dpi));
        EXPECT_EQ(drawn.footerBox.bottom, height - scaleForDpi(10, dpi));
        // The scaled shadow offset is taken off because the heading box includes the shadow. What
        // remains must grow in step with the DPI, within 2 pixels of rounding.
        const int headingHeight = drawn.headingBox.bottom - drawn.headingBox.top - scaleForDpi(kShadowOffset, dpi);
        // The 96 DPI pass runs first and sets the reference height that the larger resolutions are
        // compared with.
        if (dpi == 96)
            headingHeightAt96 = headingHeight;
        EXPECT_NEAR(headingHeight, headingHeightAt96 * dpi / 96, 2);
        // What was drawn lies in the boxes the painter reports.
        PixelBounds heading = boundsOf(grid, isWhite);
        ASSERT_FALSE(heading.empty);
        EXPECT_GE(heading.left, drawn.headingBox.left - 2); // an italic's overhang
        EXPECT_GE(heading.top, drawn.headingBox.top);
        EXPECT_LT(heading.right, drawn.headingBox.right + 2);
        EXPECT_LT(heading.bottom, drawn.headingBox.bottom);
        // The footer is found by C0C0C0, the colour it alone was given.
        PixelBounds footer = boundsOf(grid, [](COLORREF colour) { return colour == RGB(0xC0, 0xC0, 0xC0); });
        ASSERT_FALSE(footer.empty);
        EXPECT_GE(footer.left, drawn.footerBox.left);
        EXPECT_LT(footer.right, drawn.footerBox.right);
        EXPECT_LT(footer.bottom, drawn.footerBox.bottom);
    }
}
