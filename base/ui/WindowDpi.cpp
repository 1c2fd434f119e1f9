/*
 * Finds a window's or the system's resolution by trying the newest system function first, each
 * looked up by name at run time. It falls back to older functions, then to the device context's
 * LOGPIXELSX, with 96 as the last answer.
 */
#include "base/ui/WindowDpi.h"

#include "base/system/SystemLibrary.h"

namespace {

constexpr int kMonitorEffectiveDpi = 0; // MDT_EFFECTIVE_DPI
constexpr int kDisableFontUpdate = 1;   // DCDC_DISABLE_FONT_UPDATE

// Returns 0 when no DC can be had; with a null window GetDC gives the screen's DC.
int deviceDpi(HWND window) {
    HDC dc = GetDC(window);
    if (!dc)
        return 0;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(window, dc);
    return dpi;
}

} // namespace

int windowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    if (auto forWindow = systemFunction<GetDpiForWindowFunction>("user32.dll", "GetDpiForWindow")) {
        // A result of 0 means the function could not tell, so the next way is tried.
        if (UINT dpi = forWindow(window))
            return static_cast<int>(dpi);
    }
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    if (auto forMonitor = systemFunction<GetDpiForMonitorFunction>("shcore.dll", "GetDpiForMonitor")) {
        UINT x = 0;
        UINT y = 0;
        // Only the horizontal resolution is used, as LOGPIXELSX is elsewhere.
        if (SUCCEEDED(forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), kMonitorEffectiveDpi, &x, &y)) &&
            x > 0)
            return static_cast<int>(x);
    }
    const int dpi = deviceDpi(window);
    return dpi > 0 ? dpi : systemDpi();
}

int systemDpi() {
    using GetDpiForSystemFunction = UINT(WINAPI*)();
    if (auto forSystem = systemFunction<GetDpiForSystemFunction>("user32.dll", "GetDpiForSystem")) {
        if (UINT dpi = forSystem())
            return static_cast<int>(dpi);
    }
    const int dpi = deviceDpi(nullptr);
    return dpi > 0 ? dpi : 96;
}

void keepOwnFontOnDpiChange(HWND control) {
    using SetBehaviourFunction = BOOL(WINAPI*)(HWND, int, int);
    if (auto setBehaviour = systemFunction<SetBehaviourFunction>("user32.dll", "SetDialogControlDpiChangeBehavior"))
        setBehaviour(control, kDisableFontUpdate, kDisableFontUpdate);
}
