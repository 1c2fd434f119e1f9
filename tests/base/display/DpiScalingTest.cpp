/*
 * Checks the integer helpers that scale lengths, font heights, sizes and rectangles between
 * resolutions, fit a picture over a frame and pick the drawing for a size. Every expected value is
 * worked out by hand from a scale factor and a rounding rule.
 */
#include "base/display/DpiScaling.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::string describe(const PixelRect& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

} // namespace

// Length times toDpi over fromDpi rounds to nearest, halves away from zero: 3 at 144 is 4.5 and
// gives 5, and -3 gives -5. A resolution of zero or below counts as 96, and results beyond int
// clamp: INT_MAX halved is 1073741823.5, which rounds to INT_MAX / 2 + 1.
TEST(DpiScalingTest, LengthsScaleToTheNearestPixelHalvesAwayFromZero) {
    const struct {
        int length;
        int fromDpi;
        int toDpi;
        int expected;
    } cases[] = {
        {20, 96, 96, 20},
        {20, 96, 120, 25},
        {20, 96, 144, 30},
        {20, 96, 192, 40}, // the usual steps
        {3, 96, 144, 5},
        {-3, 96, 144, -5},
        {-11, 96, 144, -17},
        {1, 96, 120, 1}, // halves and below
        {7, 96, 120, 9},
        {5, 96, 72, 4},
        {0, 96, 192, 0}, // other resolutions
        {30, 144, 96, 20},
        {45, 144, 192, 60},
        {17, 144, 96, 11},
        {-17, 144, 96, -11}, // back and across
        {20, 96, 0, 20},
        {20, 0, 144, 30},
        {20, 96, -1, 20}, // a failed query is 96
        {INT_MAX, 96, 192, INT_MAX},
        {INT_MIN, 96, 192, INT_MIN},
        {INT_MAX, 96, 48, INT_MAX / 2 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " from " + std::to_string(c.fromDpi) + " to " +
                     std::to_string(c.toDpi));
        EXPECT_EQ(scaleBetweenDpi(c.length, c.fromDpi, c.toDpi), c.expected);
        // scaleForDpi starts from kDesignDpi, so only the rows that start there can check it.
        if (c.fromDpi == kDesignDpi)
            EXPECT_EQ(scaleForDpi(c.length, c.toDpi), c.expected);
    }
}

// Heights scale like lengths, so -13 at 120 is -16.25 and gives -16, but a nonzero height never
// rounds to 0: 1 at 40 stays 1.
TEST(DpiScalingTest, FontHeightsKeepTheirSignAndNeverVanish) {
    const struct {
        int height;
        int dpi;
        int expected;
    } cases[] = {
        {-12, 96, -12},      {-12, 144, -18}, {-12, 192, -24}, {36, 144, 54}, {36, 192, 72}, {-13, 120, -16}, // 16.25
        {0, 192, 0},                       // GDI's default size
        {1, 40, 1},          {-1, 40, -1}, // 0.42 would be the default size
        {-1000, 192, -2000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaledFontHeight(c.height, c.dpi), c.expected) << c.height << " at " << c.dpi;
}

TEST(DpiScalingTest, SizesAndRectanglesScaleSideBySide) {
    const PixelSize size = scaleSizeForDpi({120, 260}, 144);
    EXPECT_EQ(size.width, 180);
    EXPECT_EQ(size.height, 390);
    // Each edge scales on its own: 131 gives 196.5 and so 197, and scaling back from 144 to 96
    // restores the first rectangle.
    EXPECT_EQ(describe(scaleRectBetweenDpi({10, -3, 131, 75}, 96, 144)), "15,-5,197,113");
    EXPECT_EQ(describe(scaleRectBetweenDpi({15, -5, 197, 113}, 144, 96)), "10,-3,131,75");
}

// The picture scales by the larger ratio, rounds up and is centred: 120 by 260 over 100 by 400
// gives 185 columns, and the 85 left over put the left edge at -42 and the right at 143.
TEST(DpiScalingTest, APictureCoversItsFrameCentredAndEvenlyScaled) {
    const struct {
        const char* name;
        PixelSize picture;
        PixelSize frame;
        const char* expected;
    } cases[] = {
        {"exact", {120, 260}, {120, 260}, "0,0,120,260"},
        {"twice", {120, 260}, {240, 520}, "0,0,240,520"},
        {"wider frame: rows cut off", {120, 260}, {140, 260}, "0,-22,140,282"},     // 303.3 rows, rounded up
        {"wider frame at 144", {120, 260}, {200, 380}, "0,-27,200,407"},            // 433.3 rows
        {"taller frame: columns cut off", {120, 260}, {100, 400}, "-42,0,143,400"}, // 184.6 columns
        {"smaller frame", {240, 520}, {120, 200}, "0,-30,120,230"},
        {"square in a strip", {32, 32}, {48, 12}, "0,-18,48,30"},
        {"no picture", {0, 260}, {120, 260}, "0,0,0,0"},
        {"no frame", {120, 260}, {120, 0}, "0,0,0,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(coverFrame(c.picture, c.frame)), c.expected) << c.name;
}

// The smallest drawing whose width and height both reach the target wins, and the largest when
// none does; the result is an index in the given order, 0 for an empty list.
TEST(DpiScalingTest, TheSmallestDrawingThatCoversTheTargetIsChosen) {
    const std::vector<PixelSize> drawings = {{120, 260}, {180, 390}, {240, 520}};
    const struct {
        PixelSize target;
        std::size_t expected;
    } cases[] = {
        {{120, 260}, 0}, {{100, 100}, 0}, {{121, 260}, 1}, {{140, 304}, 1},
        {{180, 390}, 1}, {{200, 434}, 2}, {{300, 600}, 2}, // none covers: the largest
        {{100, 400}, 2},                                   // the height alone decides
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictureForSize(drawings, c.target), c.expected) << c.target.width << "x" << c.target.height;

    EXPECT_EQ(pictureForSize({{240, 520}, {120, 260}, {180, 390}}, {130, 270}), 2u); // in any order
    EXPECT_EQ(pictureForSize({{240, 520}, {120, 260}, {180, 390}}, {500, 500}), 0u);
    EXPECT_EQ(pictureForSize({}, {10, 10}), 0u);
}
