/*
 * Copies a dialog's font into another code page's character set and sets it on each child control;
 * texts in the system's code page keep the template font.
 */
#include "base/ui/DialogFont.h"

#include "base/text/TextCodePage.h"

#include <cwchar>

namespace {

BOOL CALLBACK setChildFont(HWND child, LPARAM font) {
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    return TRUE;
}

} // namespace

Font languageDialogFont(HWND dialog, unsigned codePage) {
    if (codePage == codepage::kSystem || codePage == GetACP())
        return Font();
    auto current = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    LOGFONTW font = {};
    if (!current || !GetObjectW(current, sizeof font, &font))
        return Font();
    font.lfCharSet = codepage::fontCharset(codePage);
    // Only this one bitmap face is swapped for its TrueType counterpart; any other face keeps its
    // name.
    if (std::wcscmp(font.lfFaceName, L"MS Sans Serif") == 0)
        std::wcsncpy(font.lfFaceName, L"Microsoft Sans Serif", LF_FACESIZE - 1);
    return Font(CreateFontIndirectW(&font));
}

void useDialogFont(HWND dialog, HFONT font) {
    if (font)
        EnumChildWindows(dialog, setChildFont, reinterpret_cast<LPARAM>(font));
}
