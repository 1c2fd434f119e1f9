#pragma once

#include <windows.h>

#include <string>

// A system window and the object that receives its messages. The one window
// procedure of every class registered through WindowClass finds the object
// in the window's user data and calls the virtual operation of the message.
class Window {
public:
    Window() = default;
    // Stops the timer and destroys the window if it still exists.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Called while the window is being created; false refuses the creation.
    virtual bool onCreate() { return true; }
    // The window is gone; the base forgets its handle.
    virtual void onDestroy() { handle = nullptr; }
    virtual void onSize(int width, int height);
    // The background counts as erased whatever this does.
    virtual void onEraseBackground() {}
    virtual void onPaint() {}
    // WM_COMMAND with its identifier, and every message from WM_USER up
    // with its number: both arrive here the same way.
    virtual void onCommand(int code, int, int);
    virtual void onNotify(WPARAM wParam, LPARAM lParam);
    virtual void onTimer() {}
    // The window has moved to a screen of another resolution (WM_DPICHANGED);
    // the base takes the place and size the system suggests, which keep the
    // window the same size to the eye.
    virtual void onDpiChanged(int dpi, const RECT& suggested);

    // A window of the class with style WS_OVERLAPPEDWINDOW; true when made.
    bool create(const wchar_t* className, const std::string& title, HINSTANCE instance);
    bool postMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT sendMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
    void show(int command) const;
    void hide() const;
    void update() const;
    RECT windowRect() const;
    void setTimer(UINT milliseconds);
    void killTimer();

    HWND windowHandle() const { return handle; }

protected:
    friend LRESULT dispatchWindowMessage(HWND, UINT, WPARAM, LPARAM);
    HWND handle = nullptr;
    UINT_PTR timer = 0;
};

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The work of windowProc, which only keeps exceptions from leaving it.
LRESULT dispatchWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A window whose end ends the thread's message loop.
class TopLevelWindow : public Window {
public:
    void onDestroy() override;
};
