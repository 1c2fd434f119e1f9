/*
 * Checks the splash window as a real Win32 window. A window class is registered once for the
 * suite. A missing picture makes create fail and leaves no window. A loaded picture gives a hidden
 * popup whose client area matches the bitmap, centred on the primary screen. Once shown, that
 * popup paints the picture's pixels. pumpMessages drains the thread's queue, so painting and
 * destruction are handled before pixels are read or the test ends.
 */
#include "setup/app/SplashWindow.h"

#include "base/ui/WindowClass.h"

#include "helpers/Pixels.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

namespace {

const wchar_t* const kClassName = L"SplashWindowTestClass";

class SplashWindowTest : public ::testing::Test {
protected:
    // This runs once, before any test, because every create below needs kClassName already
    // registered under this module's handle.
    static void SetUpTestSuite() {
        CoInitialize(nullptr);
        WindowClass(0, kClassName, LoadCursor(nullptr, IDC_ARROW), nullptr, GetModuleHandleW(nullptr), nullptr, nullptr)
            .registerClass();
    }

    // This returns as soon as the queue is empty and never waits for messages still to come.
    static void pumpMessages() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
};

} // namespace

TEST_F(SplashWindowTest, ShowsItsPictureCentredAtNaturalSize) {
    SplashWindow missing;
    EXPECT_FALSE(
        missing.create(kClassName, nullptr, GetModuleHandleW(nullptr), fixturePath("pictures", "missing.bmp")));
    EXPECT_EQ(missing.windowHandle(), nullptr);

    SplashWindow splash;
    ASSERT_TRUE(splash.create(kClassName, nullptr, GetModuleHandleW(nullptr), fixturePath("pictures", "picture.bmp")));
    HWND handle = splash.windowHandle();
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_EQ(GetWindowLongW(handle, GWL_STYLE) & WS_POPUP, static_cast<LONG>(WS_POPUP));
    EXPECT_TRUE(GetWindowLongW(handle, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    RECT client = {};
    GetClientRect(handle, &client);
    // A client area of 48 by 32 means the modal frame lies outside the client area and the picture
    // is not scaled.
    EXPECT_EQ(client.right, 48);
    EXPECT_EQ(client.bottom, 32);
    RECT outer = splash.windowRect();
    // Centring halves the space left by shifting. On a screen 1920 wide with a window 54 wide, the
    // left edge is (1920 - 54) >> 1 = 933.
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) >> 1);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) >> 1);

    splash.show(SW_SHOW);
    splash.update();
    pumpMessages();
    // Pixels are read only after the queue is drained, so WM_PAINT has drawn the picture.
    PixelGrid grid = readClientArea(handle);
    EXPECT_EQ(grid.at(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(grid.at(44, 28), RGB(0, 0, 255));

    DestroyWindow(handle);
    EXPECT_EQ(splash.windowHandle(), nullptr); // the destructor finds nothing left to destroy
    pumpMessages();
}
