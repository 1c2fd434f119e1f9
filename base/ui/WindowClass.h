#pragma once

#include <windows.h>

// A window class whose windows are served by the framework's window procedure.
class WindowClass {
public:
    WindowClass(UINT style, const wchar_t* name, HCURSOR cursor, HBRUSH background, HINSTANCE instance, HICON icon,
                HICON smallIcon);

    // Throws WinException "RegisterClassEx" when the system refuses.
    ATOM registerClass() const;

    const WNDCLASSEXW& record() const { return fields; }

private:
    WNDCLASSEXW fields = {};
};
