#include "setup/logic/SideSky.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string describe(PaletteColour colour) {
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue);
}

} // namespace

TEST(SideSkyTest, TheSkyGoesThroughTheDesignsBluesFromTopToBottom) {
    const struct {
        int row, height;
        const char* expected;
    } cases[] = {
        {0, 260, "96,156,240"}, // the lightest blue on the top row
        {259, 260, "0,0,72"},   // the darkest on the bottom one
        {0, 7, "96,156,240"},   // a row for each blue
        {1, 7, "56,116,220"},    {2, 7, "32,84,196"},   {3, 7, "16,56,168"},   {4, 7, "8,32,136"},
        {5, 7, "0,16,104"},      {6, 7, "0,0,72"},      {1, 13, "76,136,230"}, // halfway between two blues
        {11, 13, "0,8,88"},      {1, 19, "83,143,233"},                        // two thirds of the way, rounded
        {0, 1, "96,156,240"},                                                  // a single row is the top
        {-1, 260, "96,156,240"}, {260, 260, "0,0,72"}, // rows outside the picture keep to its ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " of " + std::to_string(c.height));
        EXPECT_EQ(describe(skyColour(c.row, c.height)), c.expected);
    }
}

TEST(SideSkyTest, TheSkyDarkensSteadilyDownTallPictures) {
    for (int height : {260, 390, 520, 1040}) {
        SCOPED_TRACE(height);
        for (int row = 1; row < height; ++row) {
            const PaletteColour above = skyColour(row - 1, height);
            const PaletteColour here = skyColour(row, height);
            EXPECT_LE(here.red, above.red);
            EXPECT_LE(here.green, above.green);
            ASSERT_LE(here.blue, above.blue);
            // No band edge: neighbouring rows differ by a few levels at most.
            ASSERT_LE(above.blue - here.blue, 2);
        }
    }
}

TEST(SideSkyTest, ShapesCoverTheSkyExceptWhereTheKeyIs) {
    IndexedPicture shapes;
    shapes.width = 2;
    shapes.height = 7;
    shapes.palette = {{255, 0, 255}, {1, 2, 3}, {250, 251, 252}};
    shapes.indices = {0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    const std::vector<std::uint32_t> pixels = composeSidePicture(shapes);
    ASSERT_EQ(pixels.size(), 14u);
    EXPECT_EQ(pixels[0], 0x609cf0u); // the top row's sky, not the key's magenta
    EXPECT_EQ(pixels[1], 0x010203u);
    EXPECT_EQ(pixels[2], 0xfafbfcu);
    EXPECT_EQ(pixels[3], 0x3874dcu);
    EXPECT_EQ(pixels[12], 0x010203u);
    EXPECT_EQ(pixels[13], 0x000048u);
    for (std::size_t i = 4; i < 12; ++i)
        EXPECT_EQ(pixels[i], pixels[i ^ 1]) << i; // the sky is even across a row
}
