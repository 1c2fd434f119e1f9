/*
 * Fills a WNDCLASSEXW with windowProc as its procedure, so every window of the class goes through
 * the framework's dispatch, and registers it.
 */
#include "base/ui/WindowClass.h"

#include "base/system/WinException.h"
#include "base/ui/Window.h"

WindowClass::WindowClass(UINT style, const wchar_t* name, HCURSOR cursor, HBRUSH background, HINSTANCE instance,
                         HICON icon, HICON smallIcon) {
    // RegisterClassExW requires cbSize; the fields not set here stay zero from the initializer.
    fields.cbSize = sizeof fields;
    fields.style = style;
    fields.lpfnWndProc = windowProc;
    fields.hInstance = instance;
    fields.hIcon = icon;
    fields.hCursor = cursor;
    fields.hbrBackground = background;
    fields.lpszClassName = name;
    fields.hIconSm = smallIcon;
}

ATOM WindowClass::registerClass() const {
    ATOM atom = RegisterClassExW(&fields);
    if (!atom)
        throw WinException("RegisterClassEx", GetLastError());
    return atom;
}
