#include "base/system/WideText.h"

#include "base/text/TextCodePage.h"
#include "base/text/Utf8.h"

#include <climits>
#include <vector>

namespace {

int lengthOf(std::size_t size) {
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

std::wstring toWide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

std::u16string fromWide(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

class SystemCodec : public TextCodec {
public:
    unsigned systemCodePage() const override { return GetACP(); }

    std::string decode(const std::string& bytes, unsigned codePage) const override {
        if (codePage == codepage::kUtf8 || bytes.empty()) {
            return utf8::replaceInvalid(bytes);
        }
        const int length = lengthOf(bytes.size());
        int needed = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
        if (needed <= 0) {
            // A code page the system does not have: the system's own, as the
            // ANSI functions always read the file.
            codePage = CP_ACP;
            needed = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
            if (needed <= 0) {
                return std::string();
            }
        }
        std::wstring wide(static_cast<std::size_t>(needed), L'\0');
        MultiByteToWideChar(codePage, 0, bytes.data(), length, &wide[0], needed);
        return narrow(wide);
    }

    std::optional<std::string> encode(const std::string& text, unsigned codePage) const override {
        if (!utf8::isValid(text)) {
            return std::nullopt;
        }
        if (codePage == codepage::kUtf8 || text.empty()) {
            return text;
        }
        const std::wstring wide = widen(text);
        const int length = lengthOf(wide.size());
        // No best-fit mapping: a character the code page lacks must be seen
        // as missing, never written as its look-alike.
        BOOL usedDefault = FALSE;
        const int needed =
            WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0, nullptr, &usedDefault);
        if (needed <= 0 || usedDefault) {
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(needed), '\0');
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), length, &bytes[0], needed, nullptr,
                            &usedDefault);
        // Some code pages have no default-character report; the way back
        // tells whether every character came through.
        if (usedDefault || decode(bytes, codePage) != text) {
            return std::nullopt;
        }
        return bytes;
    }
};

} // namespace

std::wstring widen(const std::string& text) {
    std::optional<std::u16string> wide = utf8::toUtf16(text);
    if (!wide) {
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
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return narrow(std::wstring(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0));
}

int messageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return MessageBoxW(owner, widen(text).c_str(), widen(caption).c_str(), type);
}

const TextCodec& systemCodec() {
    static const SystemCodec codec;
    return codec;
}
