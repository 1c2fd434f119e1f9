/*
 * Centres a window on the desktop window's rectangle, keeping its size, z-order and activation.
 */
#include "base/ui/WindowPlacement.h"

void centerWindow(HWND window) {
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT own = {};
    GetWindowRect(window, &own);
    int width = own.right - own.left;
    int height = own.bottom - own.top;
    // Example: a desktop 1920 wide and a window 800 wide give a left edge of 560.
    int left = desktop.left + (desktop.right - desktop.left - width) / 2;
    int top = desktop.top + (desktop.bottom - desktop.top - height) / 2;
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
