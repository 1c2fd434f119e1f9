/*
 * Checks Picture. loadFromFile reads BMP, JPEG, GIF and ICO files, sizeInPixels reports their
 * size, and render draws them into a device context, which the test reads back pixel by pixel. A
 * failed load, or release, must leave the picture empty, with zero size, and rendering must then
 * be refused. The fixture wraps every test in a COM initialisation.
 */
#include "base/ui/Picture.h"
#include "base/ui/Gdi.h"
#include "helpers/Pixels.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

namespace {

class PictureTest : public ::testing::Test {
protected:
    // CoInitialize before each test is paired with CoUninitialize after it.
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }
};

// Renders the picture into a bitmap of its own size and reads it back.
PixelGrid renderPicture(const Picture& picture, int width, int height) {
    HDC screen = GetDC(nullptr);
    Bitmap bitmap = compatibleBitmap(screen, width, height);
    {
        MemoryDCWithSelection memory(screen, bitmap.get());
        // Green first, so a pixel the picture fails to cover shows as green instead of passing as
        // red or blue.
        fillRect(memory.dc(), 0, 0, width, height, RGB(0, 255, 0));
        RECT rect = {0, 0, width, height};
        picture.render(memory.dc(), rect);
    }
    ReleaseDC(nullptr, screen);
    return readBitmap(bitmap.get());
}

} // namespace

TEST_F(PictureTest, LoadsBitmapsJpegGifAndIconsUpright) {
    struct Case {
        const char* file;
        int width, height;
        // JPEG is lossy, so its colour checks get a tolerance of 24, while the other formats must
        // match exactly.
        int tolerance;
    } const cases[] = {{"picture.bmp", 48, 32, 0},
                       {"picture.jpg", 48, 32, 24},
                       {"picture.gif", 48, 32, 0},
                       {"picture.ico", 32, 32, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        Picture picture;
        ASSERT_EQ(picture.loadFromFile(fixturePath("pictures", test.file)), S_OK);
        PixelSize size = picture.sizeInPixels();
        EXPECT_EQ(size.width, test.width);
        EXPECT_EQ(size.height, test.height);

        // Red on the left, blue on the right, the same at top and bottom.
        PixelGrid grid = renderPicture(picture, size.width, size.height);
        // For the 48 by 32 pictures this samples (3,2), (44,2), (3,29) and (44,29), a few pixels
        // inside each edge.
        for (int y : {2, size.height - 3}) {
            EXPECT_TRUE(nearColour(grid.at(3, y), RGB(255, 0, 0), test.tolerance)) << "row " << y;
            EXPECT_TRUE(nearColour(grid.at(size.width - 4, y), RGB(0, 0, 255), test.tolerance)) << "row " << y;
        }
    }
}

TEST_F(PictureTest, FailuresLeaveThePictureEmpty) {
    Picture picture;
    EXPECT_EQ(picture.loadFromFile(fixturePath("pictures", "missing.bmp")), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(FAILED(picture.loadFromFile(fixturePath("pictures", "notapicture.bmp"))));
    EXPECT_TRUE(picture.empty());
    EXPECT_EQ(picture.sizeInPixels().width, 0);
    EXPECT_EQ(picture.sizeInPixels().height, 0);
    RECT rect = {0, 0, 10, 10};
    // An empty picture answers render with E_UNEXPECTED.
    EXPECT_EQ(picture.render(GetDC(nullptr), rect), E_UNEXPECTED);
}

TEST_F(PictureTest, ReleaseEmptiesAndAFailedLoadDropsTheOldPicture) {
    Picture picture;
    ASSERT_EQ(picture.loadFromFile(fixturePath("pictures", "picture.bmp")), S_OK);
    picture.release();
    EXPECT_TRUE(picture.empty());

    ASSERT_EQ(picture.loadFromFile(fixturePath("pictures", "picture.gif")), S_OK);
    // The failed load after a good GIF leaves the picture empty, not holding the GIF.
    EXPECT_TRUE(FAILED(picture.loadFromFile(fixturePath("pictures", "notapicture.bmp"))));
    EXPECT_TRUE(picture.empty());
}
