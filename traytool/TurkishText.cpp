/*
 * Converts at most kCapacity - 1 bytes, so the end always fits; a failed conversion gives an empty
 * text.
 */
#include "TurkishText.h"

#include <windows.h>

TurkishText::TurkishText(const char* text) {
    int bytes = 0;
    while (text[bytes] != '\0' && bytes < kCapacity - 1)
        ++bytes;
    const int length = MultiByteToWideChar(1254, 0, text, bytes, wide, kCapacity - 1);
    wide[length > 0 ? length : 0] = L'\0';
}
