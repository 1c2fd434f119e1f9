#pragma once

#include <windows.h>

// Places a window in the middle of the primary screen, the rectangle of the
// desktop window. Every window of the programs is placed so: the setup's
// pages over its background, which fills that screen, and the uninstaller's
// windows alike, so that the two programs look the same. (The work area
// would leave out the taskbar, but the background covers it anyway.)
void centerWindow(HWND window);
