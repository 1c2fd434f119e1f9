#include "base/text/TextCodePage.h"

namespace codepage {

namespace {

// The character sets of wingdi.h, by value, so that the logic needs no
// Windows header.
constexpr unsigned char kDefaultCharset = 1;

struct CharsetOfCodePage {
    unsigned codePage;
    unsigned char charset;
};

const CharsetOfCodePage kCharsets[] = {
    {874, 222},  // THAI_CHARSET
    {932, 128},  // SHIFTJIS_CHARSET
    {936, 134},  // GB2312_CHARSET
    {949, 129},  // HANGEUL_CHARSET
    {950, 136},  // CHINESEBIG5_CHARSET
    {1250, 238}, // EASTEUROPE_CHARSET
    {1251, 204}, // RUSSIAN_CHARSET
    {1252, 0},   // ANSI_CHARSET
    {1253, 161}, // GREEK_CHARSET
    {1254, 162}, // TURKISH_CHARSET
    {1255, 177}, // HEBREW_CHARSET
    {1256, 178}, // ARABIC_CHARSET
    {1257, 186}, // BALTIC_CHARSET
    {1258, 163}, // VIETNAMESE_CHARSET
};

} // namespace

std::optional<unsigned> parse(const std::string& value) {
    if (value.empty() || value.size() > 5) {
        return std::nullopt;
    }
    unsigned number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    if (number == 0 || number > 65535) {
        return std::nullopt;
    }
    return number;
}

unsigned char fontCharset(unsigned codePage) {
    for (const CharsetOfCodePage& entry : kCharsets) {
        if (entry.codePage == codePage) {
            return entry.charset;
        }
    }
    return kDefaultCharset;
}

} // namespace codepage
