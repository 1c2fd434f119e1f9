#include "setup/wizard/SidePicture.h"
#include "helpers/Pixels.h"
#include "helpers/TestFiles.h"
#include "setup/wizard/ResourceIds.h"

#include <gtest/gtest.h>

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
    PixelGrid plain = shown();

    SidePicture picture(control);
    picture.attach();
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
