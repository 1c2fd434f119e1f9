#pragma once

#include <windows.h>

// How a window, a dialog or a subclassed control finds the object that serves
// it: a pointer in the window's user data, set when the object takes the
// window over and cleared when it lets go.
template <class Object> void attachObject(HWND window, Object* object) {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
}

template <class Object> Object* attachedObject(HWND window) {
    return reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

inline void detachObject(HWND window) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}
