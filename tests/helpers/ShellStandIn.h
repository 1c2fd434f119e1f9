#pragma once

#include "base/system/UniqueHandle.h"

#include <windows.h>

#include <string>

// A stand-in for the desktop's shell: while the object lives, the window of
// a program of its own is the desktop's shell window. The test program runs
// elevated; the stand-in runs with the limited token linked to the test's
// own, as a user's shell runs beside a program elevated for that user, or
// with the test's own token, as a shell that was itself elevated.
class ShellStandIn {
public:
    enum class Token { Limited, Elevated };

    explicit ShellStandIn(Token token);
    // Closes the stand-in's window and waits until the desktop has no shell
    // window again.
    ~ShellStandIn();
    ShellStandIn(const ShellStandIn&) = delete;
    ShellStandIn& operator=(const ShellStandIn&) = delete;

    // Whether its window became the shell window; false when the system
    // links no limited token to the test's or the desktop had a shell.
    bool standing() const { return shellWindow != nullptr; }
    DWORD processId() const { return id; }

private:
    KernelHandle process;
    DWORD id = 0;
    HWND shellWindow = nullptr;
};
