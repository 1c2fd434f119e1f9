#include "base/system/WideText.h"

#include "base/text/TextCodePage.h"
#include "base/text/Utf8.h"

#include <climits>

namespace {

int lengthOf(std::size_t size) {
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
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

const TextCodec& systemCodec() {
    static const SystemCodec codec;
    return codec;
}
