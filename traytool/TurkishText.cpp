#include "TurkishText.h"

#include <windows.h>

std::wstring fromTurkish(const char* text) {
    int length = MultiByteToWideChar(1254, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    MultiByteToWideChar(1254, 0, text, -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}
