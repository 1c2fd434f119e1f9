#include "base/system/WideText.h"

#include <climits>

namespace {

int lengthOf(std::size_t size) {
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

} // namespace

std::wstring widen(const std::string& bytes, unsigned codePage) {
    if (bytes.empty()) {
        return std::wstring();
    }
    const int length = lengthOf(bytes.size());
    int needed = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    if (needed <= 0) {
        // A code page the system does not have: the system's own shows the
        // text as the ANSI functions always did.
        codePage = CP_ACP;
        needed = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
        if (needed <= 0) {
            return std::wstring();
        }
    }
    std::wstring text(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), length, &text[0], needed);
    return text;
}

std::string narrow(const std::wstring& text, unsigned codePage) {
    if (text.empty()) {
        return std::string();
    }
    const int length = lengthOf(text.size());
    int needed = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        codePage = CP_ACP;
        needed = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
        if (needed <= 0) {
            return std::string();
        }
    }
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, &bytes[0], needed, nullptr, nullptr);
    return bytes;
}

std::string recode(const std::string& bytes, unsigned from, unsigned to) {
    return from == to ? bytes : narrow(widen(bytes, from), to);
}

void setWindowText(HWND window, const std::string& bytes, unsigned codePage) {
    SetWindowTextW(window, widen(bytes, codePage).c_str());
}

int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type, unsigned codePage) {
    return MessageBoxW(owner, widen(text, codePage).c_str(), widen(caption, codePage).c_str(), type);
}
