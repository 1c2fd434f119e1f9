#pragma once

#include <windows.h>

// Polls until the condition holds; false when it still does not once the time
// limit has passed. Tests wait for what they check, never for a fixed time:
// a machine under load may be slower than any time a test could guess.
template <typename Condition> bool waitUntil(Condition condition, DWORD milliseconds) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount() - start > milliseconds)
            return false;
        Sleep(20);
    }
}
