#include "base/text/IconvCodec.h"

#include "base/text/TextCodePage.h"
#include "base/text/Utf8.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace {

// Windows' numbers as the C library names them; 874 has only the longer
// name in some libraries.
iconv_t open(const char* to, const char* from) {
    return iconv_open(to, from);
}

std::string nameOf(unsigned codePage) {
    return codePage == 874 ? "WINDOWS-874" : "CP" + std::to_string(codePage);
}

class Conversion {
public:
    Conversion(const std::string& to, const std::string& from) : handle(open(to.c_str(), from.c_str())) {}
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;
    ~Conversion() {
        if (valid()) {
            iconv_close(handle);
        }
    }
    bool valid() const { return handle != reinterpret_cast<iconv_t>(-1); }

    // Converts what it can; stops at the first byte sequence it cannot and
    // tells how many input bytes were taken.
    std::size_t run(const std::string& in, std::size_t from, std::string& out) {
        char* source = const_cast<char*>(in.data() + from);
        std::size_t left = in.size() - from;
        char buffer[1024];
        while (left > 0) {
            char* target = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t result = iconv(handle, &source, &left, &target, &room);
            out.append(buffer, static_cast<std::size_t>(target - buffer));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                break;
            }
        }
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        return in.size() - from - left;
    }

private:
    iconv_t handle;
};

} // namespace

std::string IconvCodec::decode(const std::string& bytes, unsigned codePage) const {
    const unsigned page = codePage == codepage::kSystem ? systemPage : codePage;
    if (page == codepage::kUtf8 || utf8::isAscii(bytes)) {
        return utf8::replaceInvalid(bytes);
    }
    Conversion conversion("UTF-8", nameOf(page));
    if (!conversion.valid()) {
        return utf8::replaceInvalid(bytes);
    }
    std::string text;
    std::size_t at = 0;
    while (at < bytes.size()) {
        at += conversion.run(bytes, at, text);
        if (at < bytes.size()) {
            text += "\xEF\xBF\xBD"; // a byte the code page does not define
            ++at;
        }
    }
    return text;
}

std::optional<std::string> IconvCodec::encode(const std::string& text, unsigned codePage) const {
    const unsigned page = codePage == codepage::kSystem ? systemPage : codePage;
    if (!utf8::isValid(text)) {
        return std::nullopt;
    }
    if (page == codepage::kUtf8 || utf8::isAscii(text)) {
        return text;
    }
    Conversion conversion(nameOf(page), "UTF-8");
    if (!conversion.valid()) {
        return std::nullopt;
    }
    std::string bytes;
    // The way back tells whether every character came through as itself.
    if (conversion.run(text, 0, bytes) != text.size() || decode(bytes, page) != text) {
        return std::nullopt;
    }
    return bytes;
}
