/*
 * Converts between the programs' UTF-8 and the UTF-16 of Windows' wide-character functions,
 * putting U+FFFD where a text cannot convert instead of failing; the window and message-box
 * helpers go through widen and narrow.
 */
#include "base/system/WideText.h"

#include "base/text/Utf8.h"

#include <vector>

namespace {

// Copies unit by unit, since wchar_t on Windows holds one UTF-16 unit.
std::wstring toWide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

std::u16string fromWide(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

} // namespace

std::wstring widen(const std::string& text) {
    std::optional<std::u16string> wide = utf8::toUtf16(text);
    if (!wide) {
        // Strict conversion comes first; only when it fails are bad bytes replaced and the text
        // converted again, and an empty text comes back if that fails too.
        wide = utf8::toUtf16(utf8::replaceInvalid(text));
    }
    return wide ? toWide(*wide) : std::wstring();
}

std::optional<std::string> narrowExactly(const std::wstring& text) {
    return utf8::fromUtf16(fromWide(text));
}

std::string narrow(const std::wstring& text) {
    if (std::optional<std::string> exact = narrowExactly(text)) {
        return *exact;
    }
    // Example: L"a\xD800b" holds a high surrogate with no low one after it, so that unit becomes
    // U+FFFD; a correct pair is skipped whole.
    std::wstring repaired = text;
    for (std::size_t i = 0; i < repaired.size(); ++i) {
        const wchar_t unit = repaired[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < repaired.size() && repaired[i + 1] >= 0xDC00 && repaired[i + 1] <= 0xDFFF) {
            ++i;
        } else if (high || low) {
            repaired[i] = 0xFFFD;
        }
    }
    return narrowExactly(repaired).value_or(std::string());
}

std::string narrow(const wchar_t* text) {
    return text ? narrow(std::wstring(text)) : std::string();
}

void setWindowText(HWND window, const std::string& text) {
    SetWindowTextW(window, widen(text).c_str());
}

std::string windowText(HWND window) {
    // WM_GETTEXT reaches the controls of other processes too, where
    // GetWindowText would not ask them.
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) {
        return std::string();
    }
    // The buffer holds one unit more than the reported length for the terminator; the count
    // WM_GETTEXT returns, not the first length, sets where the text ends.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return narrow(std::wstring(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0));
}

int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return MessageBoxW(owner, widen(text).c_str(), widen(caption).c_str(), type);
}
