#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Drives modal dialogs of the test's own thread: while the thread sits in a
// dialog's modal loop, a timer of the thread runs the steps one after the
// other. A step returns false to be tried again at the next tick (to wait
// for a window). When the time limit passes, every dialog of the thread is
// ended, so a test fails instead of hanging.
class DialogScript {
public:
    using Step = std::function<bool()>;

    explicit DialogScript(std::vector<Step> steps, DWORD timeLimit = 15000);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    bool finished() const { return next == steps.size(); }
    bool timedOut() const { return expired; }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);

    std::vector<Step> steps;
    size_t next = 0;
    DWORD deadline;
    bool expired = false;
    bool running = false;
    UINT_PTR timer;
};

// The enabled, visible dialog of this thread that has no enabled dialog
// above it: the one the user would be looking at. Null when none.
HWND activeDialog();

// Steps often needed.
DialogScript::Step clickControl(int id);
DialogScript::Step pressKey(WPARAM key);
DialogScript::Step closeBox();
DialogScript::Step postToDialog(UINT message, WPARAM wParam, LPARAM lParam);
DialogScript::Step waitForDialog(const std::string& title);
