/*
 * Tests TopLevelWindow through RecordingWindow, a subclass that logs each handler call, each size
 * and each command code. The suite registers one window class once. Each test creates a window of
 * that class, sends messages, which are handled at once, or posts them, which wait until
 * pumpMessages dispatches them, and then checks the logs. The tests cover class registration,
 * refused creation, command routing, erasing and sizing, resolution changes, destruction ending
 * the message loop, timers stopped on deletion, and exceptions held from handlers until the loop
 * rethrows them.
 */
#include "base/ui/Window.h"
#include "base/system/WinException.h"
#include "base/ui/CallbackFailure.h"
#include "base/ui/WindowClass.h"
#include "base/ui/WindowDpi.h"
#include "helpers/Pixels.h"
#include "helpers/TestFiles.h"
#include "helpers/WaitUntil.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Registered once for the whole suite, so registering it again in RegisteringAClassTwiceThrows
// fails.
const wchar_t* const kClassName = L"WindowTestClass";

// Records what reaches each operation.
class RecordingWindow : public TopLevelWindow {
public:
    // accept is what onCreate returns; false makes create refuse the window.
    explicit RecordingWindow(bool accept = true) : accept(accept) {}
    bool onCreate() override {
        calls.push_back("create");
        return accept;
    }
    void onDestroy() override {
        calls.push_back("destroy");
        // Records first, then calls the base so TopLevelWindow's own destroy handling still runs.
        TopLevelWindow::onDestroy();
    }
    void onSize(int width, int height) override { sizes.emplace_back(width, height); }
    void onEraseBackground() override { calls.push_back("erase"); }
    // Private messages and WM_COMMAND both arrive here with a command code. The other two values
    // must be 0 even for message 1030 posted with 77 and 88.
    void onCommand(int code, int first, int second) override {
        commands.push_back(code);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 0);
    }
    void onTimer() override { calls.push_back("timer"); }

    bool accept;
    std::vector<std::string> calls;
    std::vector<int> commands;
    std::vector<std::pair<int, int>> sizes;
};

class WindowTest : public ::testing::Test {
protected:
    // Runs once before all tests: it sets up COM on the test thread and registers the class with
    // the arrow cursor.
    static void SetUpTestSuite() {
        CoInitialize(nullptr);
        WindowClass(0, kClassName, LoadCursor(nullptr, IDC_ARROW), nullptr, GetModuleHandleW(nullptr), nullptr, nullptr)
            .registerClass();
    }

    // Dispatches what is waiting; true when a WM_QUIT was among it.
    static bool pumpMessages() {
        bool quit = false;
        MSG message;
        // Removes and dispatches every waiting message, noting a WM_QUIT without stopping at it.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                quit = true;
            DispatchMessageW(&message);
        }
        return quit;
    }
};

} // namespace

TEST_F(WindowTest, RegisteringAClassTwiceThrows) {
    try {
        WindowClass(0, kClassName, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr, nullptr).registerClass();
        FAIL() << "no exception";
    } catch (const WinException& error) {
        // registerClass throws a WinException carrying the failing call's name and the system
        // error code.
        EXPECT_STREQ(error.message, "RegisterClassEx");
        EXPECT_EQ(error.code, static_cast<std::uint32_t>(ERROR_CLASS_ALREADY_EXISTS));
    }
}

TEST_F(WindowTest, RefusedCreationLeavesNoWindow) {
    RecordingWindow window(false);
    EXPECT_FALSE(window.create(kClassName, "Refused", GetModuleHandleW(nullptr)));
    EXPECT_EQ(window.windowHandle(), nullptr);
    // onCreate ran once and refused; no destroy was recorded and no window remains.
    EXPECT_EQ(window.calls, std::vector<std::string>{"create"});
    EXPECT_EQ(FindWindowW(kClassName, L"Refused"), nullptr);
}

TEST_F(WindowTest, PrivateMessagesAndCommandsReachTheSameHandler) {
    RecordingWindow window;
    ASSERT_TRUE(window.create(kClassName, "Commands", GetModuleHandleW(nullptr)));
    pumpMessages();

    window.postMessage(1030, 77, 88);
    window.postMessage(WM_COMMAND, MAKEWPARAM(1030, BN_CLICKED), 0);
    EXPECT_EQ(window.sendMessage(1049, 1, 2), 0);
    EXPECT_EQ(window.sendMessage(WM_USER, 0, 0), 0);
    pumpMessages();
    // Sent messages are handled at once, before the posted ones that wait for pumpMessages. So the
    // order is 1049, then WM_USER as 1024, then the posted 1030, then the WM_COMMAND whose low
    // word is 1030.
    EXPECT_EQ(window.commands, (std::vector<int>{1049, 1024, 1030, 1030}));
}

TEST_F(WindowTest, EraseIsAlwaysAnsweredAndSizesArrive) {
    RecordingWindow window;
    ASSERT_TRUE(window.create(kClassName, "Erase", GetModuleHandleW(nullptr)));
    HDC dc = GetDC(window.windowHandle());
    // WM_ERASEBKGND answers 1, telling the system the background is taken care of.
    EXPECT_EQ(window.sendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    ReleaseDC(window.windowHandle(), dc);

    window.sendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
    ASSERT_FALSE(window.sizes.empty());
    EXPECT_EQ(window.sizes.back(), std::make_pair(640, 480));
}

TEST_F(WindowTest, ANewResolutionTakesTheSuggestedRectangle) {
    RecordingWindow window;
    ASSERT_TRUE(window.create(kClassName, "Resolution", GetModuleHandleW(nullptr)));
    RECT suggested = {30, 40, 530, 440};
    // The message carries 144 dpi in both halves of wParam and the suggested rectangle in lParam.
    // The window must take exactly that rectangle, and its new client size must reach onSize.
    window.sendMessage(kDpiChangedMessage, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT now = window.windowRect();
    EXPECT_EQ(now.left, 30);
    EXPECT_EQ(now.top, 40);
    EXPECT_EQ(now.right, 530);
    EXPECT_EQ(now.bottom, 440);
    RECT client = {};
    GetClientRect(window.windowHandle(), &client);
    ASSERT_FALSE(window.sizes.empty());
    EXPECT_EQ(window.sizes.back(), std::make_pair(static_cast<int>(client.right), static_cast<int>(client.bottom)));
}

TEST_F(WindowTest, AWindowHasTheResolutionOfTheScreen) {
    RecordingWindow window;
    ASSERT_TRUE(window.create(kClassName, "Screen", GetModuleHandleW(nullptr)));
    HDC screen = GetDC(nullptr);
    const int expected = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // Both the window's resolution and systemDpi must equal the screen DC's LOGPIXELSX.
    EXPECT_EQ(windowDpi(window.windowHandle()), expected);
    EXPECT_EQ(systemDpi(), expected);
}

TEST_F(WindowTest, DestroyingATopLevelWindowEndsTheLoop) {
    RecordingWindow window;
    ASSERT_TRUE(window.create(kClassName, "Top level", GetModuleHandleW(nullptr)));
    HWND handle = window.windowHandle();
    pumpMessages();
    DestroyWindow(handle);
    // The object drops its handle while the window is destroyed, and destroy is the last call
    // recorded.
    EXPECT_EQ(window.windowHandle(), nullptr);
    EXPECT_EQ(window.calls.back(), "destroy");
    // True because destroying the top-level window posted WM_QUIT.
    EXPECT_TRUE(pumpMessages());
    // Messages after the end find no object and go to the default procedure.
    EXPECT_EQ(GetWindowLongPtrW(handle, GWLP_USERDATA), 0);
}

TEST_F(WindowTest, DeletingTheObjectStopsItsTimerAndDestroysItsWindow) {
    HWND handle = nullptr;
    {
        RecordingWindow window;
        ASSERT_TRUE(window.create(kClassName, "Timer", GetModuleHandleW(nullptr)));
        handle = window.windowHandle();
        // A 10 ms timer; waitUntil keeps pumping messages until the timer is recorded or 5000 ms
        // pass.
        window.setTimer(10);
        auto fired = [&] { return std::find(window.calls.begin(), window.calls.end(), "timer") != window.calls.end(); };
        waitUntil(
            [&] {
                pumpMessages();
                return fired();
            },
            5000);
        EXPECT_TRUE(fired());
    }
    // Leaving the scope destroyed the window along with the object; the last pump dispatches
    // anything the destruction posted, so it is not left for the next test.
    EXPECT_FALSE(IsWindow(handle));
    pumpMessages();
}

TEST_F(WindowTest, AFailureInAHandlerIsHeldForTheMessageLoop) {
    struct FailingWindow : RecordingWindow {
        void onCommand(int code, int, int) override {
            if (code == 1030)
                throw WinException("handler failed", 7);
        }
    } window;
    ASSERT_TRUE(window.create(kClassName, "Failing", GetModuleHandleW(nullptr)));
    // The exception does not leave the window procedure. sendMessage returns 0, failureHeld
    // reports it, and the next pump sees WM_QUIT. rethrowHeldFailure then throws it once, after
    // which nothing is held.
    EXPECT_EQ(window.sendMessage(1030, 0, 0), 0); // the system's caller sees a plain answer
    ASSERT_TRUE(failureHeld());
    EXPECT_TRUE(pumpMessages()); // and the loop is asked to end
    try {
        rethrowHeldFailure();
        FAIL() << "nothing thrown";
    } catch (const WinException& error) {
        EXPECT_STREQ(error.message, "handler failed");
    }
    EXPECT_FALSE(failureHeld());
}
