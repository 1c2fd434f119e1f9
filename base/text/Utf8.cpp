/*
 * Validates, repairs and converts UTF-8 through one decoder, decodeOne, which every walk over the
 * text calls and which gives 0 for a byte that starts no well-formed character. isValid and
 * toUtf16 stop at the first such byte, replaceInvalid swaps it for U+FFFD and moves on by one
 * byte, and prefixOfUnits counts it as one unit. append turns a code point back into bytes for
 * replaceInvalid and fromUtf16.
 */
#include "base/text/Utf8.h"

namespace utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the character at `at`; its length in bytes, 0 when the bytes
// there start no well-formed character.
std::size_t decodeOne(const std::string& text, std::size_t at, char32_t& character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    // 0xC0 and 0xC1 are left out since they could only start an overlong form below 0x80; past
    // 0xF4 the value would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop so that a sequence cut off by the end of the text reads no byte past
    // it.
    if (text.size() - at < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // For E2 82 AC: 0x2 from the lead, then (0x2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C
        // = 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // The least value for each length refuses overlong forms, such as E0 80 80 giving 0 where at
    // least 0x800 is needed.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    character = value;
    return length;
}

void append(std::string& text, char32_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

} // namespace

bool startsWithMark(const std::string& text) {
    return text.compare(0, kMarkSize, kMark) == 0;
}

bool isValid(const std::string& text) {
    char32_t character = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = decodeOne(text, at, character);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string replaceInvalid(const std::string& text) {
    if (isValid(text)) {
        return text;
    }
    std::string repaired;
    repaired.reserve(text.size() + 8);
    char32_t character = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = decodeOne(text, at, character);
        if (length == 0) {
            append(repaired, kReplacement);
            // Moving on by one byte lets a good character right after a bad lead survive: C3 41
            // gives U+FFFD then A.
            ++at;
        } else {
            repaired.append(text, at, length);
            at += length;
        }
    }
    return repaired;
}

std::optional<std::u16string> toUtf16(const std::string& text) {
    std::u16string wide;
    wide.reserve(text.size());
    char32_t character = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = decodeOne(text, at, character);
        if (length == 0) {
            return std::nullopt;
        }
        if (character < 0x10000) {
            wide += static_cast<char16_t>(character);
        } else {
            // For U+1F600: 0xF600 gives 0x3D above ten bits and 0x200 below, so D83D DE00.
            character -= 0x10000;
            wide += static_cast<char16_t>(0xD800 | (character >> 10));
            wide += static_cast<char16_t>(0xDC00 | (character & 0x3FF));
        }
        at += length;
    }
    return wide;
}

std::optional<std::string> fromUtf16(const std::u16string& text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t unit = text[at];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate must be followed by a low one; one at the end or before any other
            // unit refuses the whole text.
            if (at + 1 == text.size() || text[at + 1] < 0xDC00 || text[at + 1] > 0xDFFF) {
                return std::nullopt;
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00);
            ++at;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt;
        }
        append(narrow, unit);
    }
    return narrow;
}

std::string prefixOfUnits(const std::string& text, std::size_t units) {
    std::size_t used = 0;
    std::size_t at = 0;
    char32_t character = 0;
    while (at < text.size()) {
        std::size_t length = decodeOne(text, at, character);
        // Characters above U+FFFF take a surrogate pair, so the cut falls before a pair that would
        // not fit whole.
        std::size_t needs = character >= 0x10000 ? 2 : 1;
        if (length == 0) {
            length = 1; // a stray byte counts as the one unit it would show as
            needs = 1;
        }
        // With units 3 and the text A, U+1F600, B: A uses 1, the pair makes 3, B would make 4, so
        // the prefix ends after the four bytes of U+1F600.
        if (used + needs > units) {
            break;
        }
        used += needs;
        at += length;
    }
    return text.substr(0, at);
}

bool isAscii(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace utf8
