/*
 * Routes the messages of windows made by Window::create to the virtual handlers of their Window
 * object. create passes the object as the creation parameter. On WM_CREATE, dispatchWindowMessage
 * stores the handle, asks onCreate, and attaches the object to the window's user data, where later
 * messages find it until WM_DESTROY detaches it. windowProc wraps the dispatch, so a thrown
 * exception is held and fails the creation or ends the message loop.
 */
#include "base/ui/Window.h"

#include "base/system/WideText.h"
#include "base/ui/CallbackFailure.h"
#include "base/ui/WindowDpi.h"
#include "base/ui/WindowObject.h"

namespace {

// Each window uses this one identifier, so a second setTimer replaces the running timer instead of
// adding another.
constexpr UINT_PTR kTimerId = 1;

} // namespace

// When DestroyWindow runs here, its WM_DESTROY reaches onDestroy while the object is being
// destroyed, where the virtual call resolves to Window's own version.
Window::~Window() {
    killTimer();
    if (handle)
        DestroyWindow(handle);
}

void Window::onSize(int, int) {}

void Window::onCommand(int, int, int) {}

void Window::onNotify(WPARAM, LPARAM) {}

void Window::onDpiChanged(int, const RECT& suggested) {
    SetWindowPos(handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Window::create(const wchar_t* className, const std::string& title, HINSTANCE instance) {
    // Passing this as the creation parameter is how dispatchWindowMessage finds the object on
    // WM_CREATE.
    handle = CreateWindowExW(0, className, widen(title).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    return handle != nullptr;
}

bool Window::postMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return PostMessageW(handle, message, wParam, lParam) != FALSE;
}

LRESULT Window::sendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(handle, message, wParam, lParam);
}

void Window::show(int command) const {
    ShowWindow(handle, command);
}

void Window::hide() const {
    ShowWindow(handle, SW_HIDE);
}

void Window::update() const {
    UpdateWindow(handle);
}

RECT Window::windowRect() const {
    RECT rect = {};
    GetWindowRect(handle, &rect);
    return rect;
}

void Window::setTimer(UINT milliseconds) {
    // SetTimer returns 0 on failure, which killTimer takes as no timer.
    timer = SetTimer(handle, kTimerId, milliseconds, nullptr);
}

void Window::killTimer() {
    if (!timer)
        return;
    KillTimer(handle, timer);
    timer = 0;
}

void TopLevelWindow::onDestroy() {
    Window::onDestroy();
    PostQuitMessage(0);
}

LRESULT dispatchWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // A window made without an object in its creation parameter is left to the default
        // procedure.
        auto* object = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (!object)
            return DefWindowProcW(window, message, wParam, lParam);
        object->handle = window;
        // The handle is set before onCreate so that it can use the window; a refusal clears it,
        // and -1 makes CreateWindowExW fail.
        if (!object->onCreate()) {
            object->handle = nullptr;
            return -1;
        }
        // The object is attached only after onCreate succeeds, so messages sent to the window
        // while onCreate runs go to DefWindowProcW.
        attachObject(window, object);
        return 0;
    }

    Window* object = attachedObject<Window>(window);
    if (!object)
        return DefWindowProcW(window, message, wParam, lParam);

    switch (message) {
    case WM_DESTROY:
        // Detaching first means messages sent while onDestroy runs, and WM_NCDESTROY after it, go
        // to DefWindowProcW.
        detachObject(window);
        object->onDestroy();
        return 0;
    case WM_SIZE:
        object->onSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        object->onEraseBackground();
        // A nonzero result tells the system the background is erased, so the class brush is not
        // painted.
        return 1;
    case WM_PAINT:
        object->onPaint();
        return 0;
    case WM_NOTIFY:
        object->onNotify(wParam, lParam);
        return 0;
    case WM_COMMAND:
        // Only the identifier is passed; the notification code and control handle are dropped and
        // arrive as 0.
        object->onCommand(LOWORD(wParam), 0, 0);
        return 0;
    case WM_TIMER:
        object->onTimer();
        return 0;
    case kDpiChangedMessage:
        object->onDpiChanged(dpiOfDpiChange(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        break;
    }
    // A private message and a WM_COMMAND with the same number are one thing;
    // the private message's parameters carry nothing.
    if (message >= WM_USER) {
        // WM_USER + 5, for example, arrives as onCommand(WM_USER + 5, 0, 0).
        object->onCommand(static_cast<int>(message), 0, 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return dispatchWindowMessage(window, message, wParam, lParam);
    } catch (...) {
        holdFailure(std::current_exception());
        // A failed creation makes no window; anything else ends the run.
        if (message == WM_CREATE)
            return -1;
        // The quit code -1 ends the thread's message loop; the held exception is there to be
        // thrown afterwards.
        PostQuitMessage(-1);
        return 0;
    }
}
