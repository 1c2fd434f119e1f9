#pragma once

#include <windows.h>

// The resolution a window is shown at, from the functions of the system that
// has them: the headers declare what Windows XP has, so the later ones are
// looked up at run time.
//
// The programs declare themselves aware of each monitor's resolution: on
// Windows 10 (1607 on) a window has its monitor's, and WM_DPICHANGED tells it
// when that changes; Windows 8.1 gives the monitor's through shcore.dll; older
// systems take the declaration as awareness of the system's one resolution.

// WM_DPICHANGED, which the headers of XP do not know: the new resolution in
// the low word of wParam, the rectangle the system suggests for the window at
// lParam.
constexpr UINT kDpiChangedMessage = 0x02E0;

inline int dpiOfDpiChange(WPARAM wParam) {
    return LOWORD(wParam);
}

// The window's resolution; the system's where the system knows no other.
int windowDpi(HWND window);
// The resolution of the system, which windows of unaware programs and
// windows on older systems have.
int systemDpi();

// Keeps the dialog manager of Windows 10 (1703 on) from giving the control
// its own font when the dialog's resolution changes: for a control with a
// font the program chose, which the program scales itself. Does nothing
// where the system has no such behaviour.
void keepOwnFontOnDpiChange(HWND control);
