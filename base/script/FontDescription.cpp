#include "base/script/FontDescription.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// atol as the target's 32-bit long has it, kept in range instead of overflowing.
std::int32_t parseLong(const char* text) {
    long long value = std::strtoll(text, nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// The offsets of the first five commas of a font description; the count.
int fontCommas(const std::string& text, std::string::size_type (&comma)[5]) {
    std::string::size_type from = 0;
    int commas = 0;
    for (; commas < 5; ++commas) {
        std::string::size_type at = text.find(',', from);
        if (at == std::string::npos) {
            break;
        }
        comma[commas] = at;
        from = at + 1;
    }
    return commas;
}

} // namespace

int fontFieldsRead(const std::string& text) {
    std::string::size_type comma[5];
    int commas = fontCommas(text, comma);
    return commas == 5 ? 6 : commas;
}

FontDescription parseFontDescription(const std::string& text) {
    FontDescription font;
    std::string::size_type comma[5];
    const int commas = fontCommas(text, comma);
    if (commas == 0) {
        return font;
    }
    font.face = text.substr(0, std::min(comma[0], FontDescription::kMaxFaceName));
    // A field counts only when another comma follows it; the last one, the
    // strike-out flag, is read from what follows the fifth comma.
    const char* fields = text.c_str();
    if (commas >= 2) {
        font.height = parseLong(fields + comma[0] + 1);
    }
    if (commas >= 3) {
        font.weight = parseLong(fields + comma[1] + 1);
    }
    if (commas >= 4) {
        font.italic = static_cast<std::uint8_t>(parseLong(fields + comma[2] + 1));
    }
    if (commas >= 5) {
        font.underline = static_cast<std::uint8_t>(parseLong(fields + comma[3] + 1));
        font.strikeOut = static_cast<std::uint8_t>(parseLong(fields + comma[4] + 1));
    }
    return font;
}

FontDescription drawableFont(const FontDescription& font) {
    FontDescription drawable = font;
    drawable.height = std::clamp(font.height, -kMaxFontHeight, kMaxFontHeight);
    drawable.weight = std::clamp(font.weight, 0, kMaxFontWeight);
    return drawable;
}
