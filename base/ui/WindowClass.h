#pragma once

#include <windows.h>

// A window class whose windows are served by the framework's window procedure.
class WindowClass {
public:
    WindowClass(UINT style, const char* name, HCURSOR cursor, HBRUSH background, HINSTANCE instance, HICON icon,
                HICON smallIcon);

    // Throws WinException "RegisterClassEx" when the system refuses.
    ATOM registerClass() const;

    const WNDCLASSEXA& record() const { return fields; }

private:
    WNDCLASSEXA fields = {};
};
