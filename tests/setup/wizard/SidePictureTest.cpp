#include "setup/wizard/SidePicture.h"
#include "base/display/Rle4Bitmap.h"
#include "base/ui/ResourceBytes.h"
#include "helpers/Pixels.h"
#include "helpers/TestFiles.h"
#include "setup/logic/SideSky.h"
#include "setup/wizard/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A window with a bitmap static of the side picture's size, as the pages
// have it.
class SidePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        window = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 10, 10, 200, 300, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        control = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 120, 260, window,
                                  reinterpret_cast<HMENU>(IDC_SIDE_PICTURE), GetModuleHandleW(nullptr), nullptr);
        builtIn = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_SIDE_PICTURE));
        SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(builtIn));
        originalProc = GetWindowLongPtrW(control, GWLP_WNDPROC);
    }
    void TearDown() override {
        DestroyWindow(window);
        DeleteObject(builtIn);
        CoUninitialize();
    }

    PixelGrid shown() {
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
        return readClientArea(control);
    }

    HWND window = nullptr;
    HWND control = nullptr;
    HBITMAP builtIn = nullptr;
    LONG_PTR originalProc = 0;
};

// The shapes of one drawing of the built-in picture, as the resource holds them.
IndexedPicture storedShapes(int id) {
    IndexedPicture shapes;
    if (const ResourceBytes stored = resourceBytes(GetModuleHandleW(nullptr), RT_BITMAP, id))
        readRle4Bitmap(stored.data, stored.size, shapes);
    return shapes;
}

COLORREF colourOf(PaletteColour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

} // namespace

TEST_F(SidePictureTest, CustomPictureIsDrawnTopLeftAndUnscaled) {
    SidePicture picture(control);
    picture.attach();
    picture.setPath(fixturePath("pictures", "large.bmp")); // 200 x 300, a 10 x 10 green corner
    ASSERT_TRUE(picture.isLoaded());

    PixelGrid grid = shown();
    EXPECT_EQ(grid.at(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(grid.at(9, 9), RGB(0, 255, 0));
    EXPECT_EQ(grid.at(10, 10), RGB(255, 255, 0));
    EXPECT_EQ(grid.at(119, 259), RGB(255, 255, 0));
    picture.detach();
}

TEST_F(SidePictureTest, WithoutALoadedPictureTheBuiltInBitmapShows) {
    SidePicture picture(control);
    picture.attach();
    // The built-in picture, as a page shows it before any file is named: its
    // light sky at the top, its deep blue at the bottom.
    PixelGrid plain = shown();
    ASSERT_EQ(plain.at(0, 0), RGB(96, 156, 240));
    ASSERT_EQ(plain.at(119, 259), RGB(0, 0, 72));

    picture.setPath(fixturePath("pictures", "missing.bmp"));
    EXPECT_FALSE(picture.isLoaded());
    PixelGrid grid = shown();
    EXPECT_EQ(grid.pixels, plain.pixels);

    picture.setPath(fixturePath("pictures", "notapicture.bmp"));
    EXPECT_FALSE(picture.isLoaded());
    EXPECT_EQ(shown().pixels, plain.pixels);

    picture.setPath(fixturePath("pictures", "picture.bmp"));
    ASSERT_TRUE(picture.isLoaded());
    picture.setPath(""); // an empty path keeps what was loaded, but draws nothing of it
    EXPECT_TRUE(picture.isLoaded());
    EXPECT_EQ(shown().pixels, plain.pixels);
    picture.detach();
}

TEST_F(SidePictureTest, DetachGivesTheControlItsProcedureBack) {
    {
        SidePicture picture(control);
        picture.attach();
        EXPECT_NE(GetWindowLongPtrW(control, GWLP_WNDPROC), originalProc);
        picture.setPath(fixturePath("pictures", "picture.bmp"));
        EXPECT_EQ(shown().at(3, 3), RGB(255, 0, 0));
        picture.detach();
        EXPECT_FALSE(picture.isLoaded());
        EXPECT_EQ(GetWindowLongPtrW(control, GWLP_WNDPROC), originalProc);
        EXPECT_EQ(GetWindowLongPtrW(control, GWLP_USERDATA), 0);
    }
    // An object gone without detaching leaves the control sound as well.
    {
        SidePicture picture(control);
        picture.attach();
    }
    EXPECT_EQ(GetWindowLongPtrW(control, GWLP_WNDPROC), originalProc);
    shown();
}

TEST_F(SidePictureTest, TheBuiltInPictureFillsFramesOfEverySizeFromItsNearestDrawing) {
    SetWindowPos(window, nullptr, 0, 0, 320, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    SidePicture picture(control);
    picture.attach();
    const struct {
        int width, height;
        int drawing; // shown pixel for pixel; 0 when it is scaled to the frame
    } frames[] = {
        {120, 260, IDB_SIDE_PICTURE},
        {180, 390, IDB_SIDE_PICTURE_150},
        {240, 520, IDB_SIDE_PICTURE_200},
        {140, 260, 0}, // wider than the picture: rows are cut off
        {200, 380, 0},
        {100, 300, 0}, // narrower: columns are cut off
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
        SetWindowPos(control, nullptr, 0, 0, frame.width, frame.height, SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(paintsAllOfItself(control, 5000)) << "part of the frame stays bare";
        PixelGrid grid = readClientArea(control);
        ASSERT_EQ(grid.width, frame.width);
        ASSERT_EQ(grid.height, frame.height);
        // The sky's deep blue at the bottom, its light blue at the top: the
        // picture is scaled to the frame, not centred in it.
        EXPECT_LT(GetBValue(grid.at(frame.width / 2, frame.height - 1)), 160);
        EXPECT_GT(GetBValue(grid.at(frame.width - 1, 0)), 200);
        if (frame.drawing) {
            // Every shape pixel where the drawing has it, in its colour, and
            // the smooth sky wherever the key is.
            const IndexedPicture shapes = storedShapes(frame.drawing);
            ASSERT_EQ(shapes.width, frame.width);
            ASSERT_EQ(shapes.height, frame.height);
            int wrong = 0;
            for (int y = 0; y < frame.height; ++y)
                for (int x = 0; x < frame.width; ++x) {
                    const std::uint8_t index = shapes.at(x, y);
                    const COLORREF expected =
                        colourOf(index == kSkyKey ? skyColour(y, frame.height) : shapes.palette[index]);
                    wrong += grid.at(x, y) != expected;
                }
            EXPECT_EQ(wrong, 0) << "pixels unlike the stored shapes over the sky";
            // The design's ends of the sky, and the front of the box.
            EXPECT_EQ(grid.at(0, 0), RGB(96, 156, 240));
            EXPECT_EQ(grid.at(frame.width - 1, frame.height - 1), RGB(0, 0, 72));
            EXPECT_EQ(grid.at(frame.width * 75 / 120, frame.height * 175 / 260), RGB(232, 168, 24));
        }
    }
    picture.detach();
}
