/*
 * Tests the background layout. Bands from backgroundBands and gradientBands are painted over a row
 * array in order, and each row is compared with a quadratic blend worked out here. Further tests
 * check the anchors of the heading, subheading and footer, how margins and the shadow scale with
 * the screen resolution, and the box a shadowed text covers. Colours are 0x00BBGGRR values, and
 * each channel is blended on its own.
 */
#include "setup/logic/BackgroundLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The colour of every row 0..H-1 after the bands are drawn in order.
std::vector<std::uint32_t> paintRows(const std::vector<ColourBand>& bands, int H) {
    // Rows start at a fill value that no expected colour equals, so a row that no band covers
    // fails its check.
    std::vector<std::uint32_t> rows(static_cast<size_t>(H), 0xDEADBEEF);
    // Later bands overwrite earlier ones. Rows outside 0..H-1 are skipped, so a band may run past
    // either edge.
    for (const ColourBand& band : bands)
        for (int y = band.y; y < band.y + band.height; ++y)
            if (y >= 0 && y < H)
                rows[static_cast<size_t>(y)] = band.colour;
    return rows;
}

// One channel of the quadratic blend at position `step` of a graded part.
std::uint32_t expectedChannel(std::int64_t from, std::int64_t to, std::int64_t step, std::int64_t graded) {
    // Computes from - (from - to)·step²/graded² in 64 bits and keeps the low byte. For example,
    // 0xFF to 0 at step 240 of 480 gives 255 - 255·57600/230400 = 255 - 63 = 192.
    return static_cast<std::uint32_t>(from - (from - to) * step * step / (graded * graded)) & 0xFF;
}

} // namespace

TEST(BackgroundLayoutTest, Window768RowsHighGradesBlueToBlackInSingleRows) {
    // 3·768/4 is 576, so the solid part is 192 + 576/6 = 288 rows, and the graded part is 5·576/6
    // = 480 rows.
    std::vector<std::uint32_t> rows = paintRows(backgroundBands(768, true, 0xFF0000, 0x000000), 768);

    for (int y = 0; y < 288; ++y) // the top quarter and the first sixth of the rest
        ASSERT_EQ(rows[y], 0xFF0000u) << "row " << y;
    for (int y = 288; y < 767; ++y)
        ASSERT_EQ(rows[y], expectedChannel(0xFF, 0, y - 288, 480) << 16) << "row " << y;
    // The last row takes the target itself, not the blend for its step.
    EXPECT_EQ(rows[767], 0x000000u);
    // Row 766 is step 478: 255 - 255·228484/230400 = 255 - 252 = 3, which gives 0x030000.
    EXPECT_LT(rows[766], 0x100000u); // dark already, but not yet the target
}

TEST(BackgroundLayoutTest, Window1600RowsHighHasBandsOfThreeRows) {
    // 3·1600/4 is 1200, so 400 + 200 = 600 rows are solid and 1000 are graded; each three-row band
    // takes the blend at its first row's step.
    std::vector<ColourBand> bands = backgroundBands(1600, true, 0xFF0000, 0x000000);
    std::vector<std::uint32_t> rows = paintRows(bands, 1600);

    for (int y = 0; y < 600; ++y)
        ASSERT_EQ(rows[y], 0xFF0000u) << "row " << y;
    for (int start = 600; start + 3 <= 1597; start += 3) {
        const std::uint32_t colour = expectedChannel(0xFF, 0, start - 600, 1000) << 16;
        for (int y = start; y < start + 3; ++y)
            ASSERT_EQ(rows[y], colour) << "row " << y;
    }
    for (int y = 1597; y < 1600; ++y)
        EXPECT_EQ(rows[y], 0x000000u) << "row " << y;
    // The last band is still three rows high: rows 1597 to 1599, in the target colour.
    EXPECT_EQ(bands.back().height, 3);
}

TEST(BackgroundLayoutTest, EveryChannelMovesOnItsOwn) {
    // 0x00BBGGRR: red from 0x10 up to 0xF0, green down from 0x80, blue constant.
    std::vector<std::uint32_t> rows = paintRows(gradientBands(0, 600, 0x408010, 0x4000F0), 600);
    // The band runs from 0 for 600 rows: a sixth (100 rows) is solid and 500 are graded.
    const int solid = 100, graded = 500;
    for (int y = solid; y < 599; ++y) {
        // Red rises, because from - to is negative. At step 250, for example, 0x10 +
        // 224·62500/250000 = 16 + 56 = 72.
        std::uint32_t red = expectedChannel(0x10, 0xF0, y - solid, graded);
        std::uint32_t green = expectedChannel(0x80, 0x00, y - solid, graded);
        ASSERT_EQ(rows[y], 0x400000u | green << 8 | red) << "row " << y;
    }
    // Blue stays 0x40 because both colours share it.
    EXPECT_EQ(rows[599], 0x4000F0u);
}

TEST(BackgroundLayoutTest, VeryTallWindowsKeepTheQuadraticCurve) {
    // A graded part of 40000 rows: products of 255 and k pass 32 bits.
    const int H = 64000;
    std::vector<std::uint32_t> rows = paintRows(backgroundBands(H, true, 0x0000FF, 0x000000), H);
    // 3·64000/4 is 48000, so the solid part is 16000 + 8000 = 24000 rows and the graded part is
    // 40000. 255·40000² is about 4·10¹¹, beyond 32 bits.
    const int top = H - 3 * H / 4 + (3 * H / 4 - 5 * (3 * H / 4) / 6);
    const int graded = 5 * (3 * H / 4) / 6;
    const int band = graded / 256;
    std::uint32_t previous = 0xFF;
    // One row is sampled from each 156-row band. Each must match the blend and be no brighter than
    // the sample before it.
    for (int y = top; y < H - band; y += band) {
        std::uint32_t expected = expectedChannel(0xFF, 0, y - top, graded);
        ASSERT_EQ(rows[y], expected) << "row " << y;
        ASSERT_LE(rows[y], previous) << "row " << y;
        previous = rows[y];
    }
    EXPECT_EQ(rows[H - 1], 0u);
}

TEST(BackgroundLayoutTest, SolidFillAndTinyHeights) {
    // Without a gradient, the second colour is unused. At height 2, 3·2/4 is 1 and the graded part
    // is 5·1/6 = 0 rows.
    EXPECT_EQ(paintRows(backgroundBands(50, false, 0x00FF00, 0xFF), 50), std::vector<std::uint32_t>(50, 0x00FF00));
    // Too low for a graded part: all rows keep the first colour.
    for (int H : {0, 1, 2})
        EXPECT_EQ(paintRows(backgroundBands(H, true, 0x123456, 0), H), std::vector<std::uint32_t>(H, 0x123456))
            << "height " << H;
    // One graded row: it is the last band, in the target colour.
    EXPECT_EQ(paintRows(backgroundBands(3, true, 0x123456, 0), 3), (std::vector<std::uint32_t>{0x123456, 0x123456, 0}));
}

// Only the first character counts. '1' centres at half the width with alignment 6, '2' sits at the
// width minus the margin with 2, and anything else, a blank included, sits at the margin with 0.
// Footers add 8 and sit 10 rows above the bottom.
TEST(BackgroundLayoutTest, TextPositionsFollowTheFirstCharacterOfTheAlignment) {
    struct Case {
        const char* setting;
        unsigned alignment;
        int x;
    } const cases[] = {
        {"1", 6, 400}, {"1x", 6, 400}, {"2", 2, 780}, {"21", 2, 780},
        {"0", 0, 20},  {"L", 0, 20},   {"", 0, 20},   {" 1", 0, 20},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.setting);
        TextPosition heading = headingPosition(test.setting, 800, 96);
        EXPECT_EQ(heading.alignment, test.alignment);
        EXPECT_EQ(heading.x, test.x);
        EXPECT_EQ(heading.y, 10);

        TextPosition footer = footerPosition(test.setting, 800, 600, 96);
        EXPECT_EQ(footer.alignment, test.alignment | 8);
        EXPECT_EQ(footer.x, test.x);
        EXPECT_EQ(footer.y, 590);
    }
    EXPECT_EQ(headingPosition(nullptr, 800, 96).x, 20);
    EXPECT_EQ(headingPosition("1", 801, 96).x, 400); // halved rounding down
}

TEST(BackgroundLayoutTest, SubheadingSitsBelowTheHeadingLine) {
    // The subheading goes at the third argument plus a gap of 20 at 96 dpi: 40 gives 60 and 13
    // gives 33.
    EXPECT_EQ(subheadingPosition("0", 800, 40, 96).y, 60);
    EXPECT_EQ(subheadingPosition("1", 800, 13, 96).y, 33);
    EXPECT_EQ(subheadingPosition("2", 800, 40, 96).x, 780);
}

// Each value grows from its 96-dpi size in proportion to the resolution. For example, 10·120/96 =
// 12.5 gives 13 and 3·144/96 = 4.5 gives 5; a resolution of 0 keeps the 96-dpi sizes.
TEST(BackgroundLayoutTest, MarginsGrowWithTheResolution) {
    struct Case {
        int dpi;
        int margin; // left, and from the right
        int top;    // of the heading
        int bottom; // from the bottom to the footer
        int below;  // between the heading line and the subheading
        int shadow;
    } const cases[] = {
        {96, 20, 10, 10, 20, 3},  {120, 25, 13, 13, 25, 4}, {144, 30, 15, 15, 30, 5},
        {192, 40, 20, 20, 40, 6}, {0, 20, 10, 10, 20, 3}, // the resolution could not be read
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.dpi);
        EXPECT_EQ(headingPosition("0", 1600, test.dpi).x, test.margin);
        EXPECT_EQ(headingPosition("0", 1600, test.dpi).y, test.top);
        EXPECT_EQ(headingPosition("2", 1600, test.dpi).x, 1600 - test.margin);
        EXPECT_EQ(headingPosition("1", 1600, test.dpi).x, 800);
        EXPECT_EQ(subheadingPosition("0", 1600, 54, test.dpi).y, 54 + test.below);
        EXPECT_EQ(footerPosition("2", 1600, 1200, test.dpi).x, 1600 - test.margin);
        EXPECT_EQ(footerPosition("0", 1600, 1200, test.dpi).y, 1200 - test.bottom);
        EXPECT_EQ(shadowOffset(test.dpi), test.shadow);
    }
}

TEST(BackgroundLayoutTest, ATextsBoxHangsFromItsAnchorWithTheShadowBelowRight) {
    struct Case {
        const char* setting;
        bool footer;
        int shadow;
        PixelRect box;
    } const cases[] = {
        {"0", false, 0, {20, 10, 120, 40}},   {"0", false, 3, {20, 10, 123, 43}},  {"1", false, 0, {350, 10, 450, 40}},
        {"2", false, 0, {680, 10, 780, 40}},  {"0", true, 0, {20, 560, 120, 590}}, {"2", true, 3, {680, 560, 783, 593}},
        {"1", true, 5, {350, 560, 455, 595}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.footer ? "footer " : "heading ") + test.setting);
        TextPosition position =
            test.footer ? footerPosition(test.setting, 800, 600, 96) : headingPosition(test.setting, 800, 96);
        // The box starts at x, x - w/2 or x - w by alignment, and a footer's box hangs up from y.
        // The shadow widens it to the right and down: a centred footer with shadow 5 spans
        // 350..455 by 560..595.
        PixelRect box = textBox(position, {100, 30}, test.shadow);
        EXPECT_EQ(box.left, test.box.left);
        EXPECT_EQ(box.top, test.box.top);
        EXPECT_EQ(box.right, test.box.right);
        EXPECT_EQ(box.bottom, test.box.bottom);
    }
}
