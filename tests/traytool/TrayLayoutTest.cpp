/*
 * Checks the twips and pixel arithmetic and the static control table that the tray window is built
 * from, with no window involved. The conversions are checked against hand-worked values at common
 * resolutions. Each control inside a group must stay within that group's rectangle once converted.
 * Status-frame growth and the font heights are checked the same way, and every fixed text must fit
 * the TurkishText buffer.
 */
#include "TrayLayout.h"
#include "TurkishText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(TrayLayoutTest, TwipsAndDesignPixelsAtTheUsualResolutions) {
    const struct {
        int length;
        int dpi;
        int fromTwips;  // the length as twips
        int fromPixels; // the length as pixels at 96 DPI
    } cases[] = {
        {1440, 96, 96, 1440},   {1440, 144, 144, 2160}, {15, 96, 1, 15}, {2655, 96, 177, 2655},
        {2655, 144, 266, 3983}, {2655, 192, 354, 5310}, {3, 144, 0, 5},  {2, 120, 0, 3},
        {4, 192, 1, 8},         {1, 72, 0, 1}, // a line never vanishes
        {8, 0, 1, 8},                          // the resolution could not be read
    };
    // Halves round up: for {2655, 144}, 2655 × 144 / 1440 = 265.5 gives 266 twips-pixels, and 2655
    // × 144 / 96 = 3982.5 gives 3983 design pixels.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " at " + std::to_string(c.dpi));
        // Only a positive resolution is passed to twipsToPixels; at 0 the test checks only
        // designPixels, which then keeps the length unchanged.
        if (c.dpi > 0)
            EXPECT_EQ(twipsToPixels(c.length, c.dpi), c.fromTwips);
        EXPECT_EQ(designPixels(c.length, c.dpi), c.fromPixels);
    }
}

TEST(TrayLayoutTest, FontHeightsFollowTheWindowsResolution) {
    const struct {
        int height;
        int systemDpi;
        int windowDpi;
        int expected;
    } cases[] = {
        {-11, 96, 96, -11},   {-11, 96, 144, -17}, {-11, 96, 192, -22}, {-17, 144, 96, -11},
        {-17, 144, 144, -17}, {13, 96, 120, 16},   {-11, 0, 144, -17},
    };
    // Heights scale by windowDpi / systemDpi and round away from zero: -11 × 144 / 96 = -16.5
    // gives -17. A system resolution of 0 scales as 96 would.
    for (const auto& c : cases)
        EXPECT_EQ(messageFontHeight(c.height, c.systemDpi, c.windowDpi), c.expected)
            << c.height << " from " << c.systemDpi << " to " << c.windowDpi;

    // 8.25 points.
    EXPECT_EQ(boldFontHeight(96), -11);
    // 8.25 points at 120 DPI is 8.25 × 120 / 72 = 13.75 pixels, so the height is -14.
    EXPECT_EQ(boldFontHeight(120), -14);
    EXPECT_EQ(boldFontHeight(144), -17);
    EXPECT_EQ(boldFontHeight(192), -22);
}

TEST(TrayLayoutTest, EveryControlStaysInsideItsGroupAtEveryResolution) {
    for (int dpi : {96, 120, 144, 168, 192, 240}) {
        for (int i = 0; i < kTrayControlCount; ++i) {
            const TrayControl& control = kTrayControls[i];
            // A control with no parent sits on the window itself and has no group to fit inside.
            if (control.parentId == 0)
                continue;
            const TrayControl* parent = nullptr;
            for (int j = 0; j < kTrayControlCount; ++j)
                if (kTrayControls[j].id == control.parentId)
                    parent = &kTrayControls[j];
            // A parentId missing from the table stops the whole test here, at the first
            // resolution.
            ASSERT_NE(parent, nullptr) << control.name;
            SCOPED_TRACE(std::string(control.name) + " at " + std::to_string(dpi));
            // Rounded as the window rounds them: each edge from its own twips.
            const int left = parent->left + control.left, top = parent->top + control.top;
            // The child's offsets are relative to its parent's corner. Edges converted one by one
            // can round apart, so the check uses the sums the window itself computes.
            EXPECT_GE(twipsToPixels(left, dpi), twipsToPixels(parent->left, dpi));
            EXPECT_GE(twipsToPixels(top, dpi), twipsToPixels(parent->top, dpi));
            EXPECT_LE(twipsToPixels(left, dpi) + twipsToPixels(control.width, dpi),
                      twipsToPixels(parent->left, dpi) + twipsToPixels(parent->width, dpi));
            EXPECT_LE(twipsToPixels(top, dpi) + twipsToPixels(control.height, dpi),
                      twipsToPixels(parent->top, dpi) + twipsToPixels(parent->height, dpi));
        }
    }
}

TEST(TrayLayoutTest, ABoxGrowsByWhatItsContentAndMarginTakeBeyondIt) {
    const struct {
        int boxBottom, contentBottom, margin, growth;
    } cases[] = {
        {265, 261, 4, 0}, // the design: a line of 13 pixels in a frame of 25
        {265, 262, 4, 1}, {265, 274, 4, 13}, {265, 200, 4, 0}, {265, 265, 0, 0},
    };
    // Growth is how far the content bottom plus the margin passes the box bottom, never less than
    // zero: 262 + 4 - 265 = 1.
    for (const auto& c : cases)
        EXPECT_EQ(growthToHold(c.boxBottom, c.contentBottom, c.margin), c.growth)
            << c.boxBottom << " " << c.contentBottom << " " << c.margin;
}

TEST(TrayLayoutTest, EveryTextFitsTheBufferItIsShownFrom) {
    // These are the two standalone strings, followed by the caption of each control.
    std::vector<const char*> texts = {kTrayOpenText, kWindowCaption};
    for (int i = 0; i < kTrayControlCount; ++i)
        texts.push_back(kTrayControls[i].text);
    for (const char* text : texts) // a character a byte, and the end
        EXPECT_LT(std::strlen(text), static_cast<size_t>(TurkishText::kCapacity)) << text;
}
