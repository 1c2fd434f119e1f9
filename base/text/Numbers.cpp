/*
 * Reads unsigned 32-bit numbers the way strtoul does, reporting the digits taken, the stop
 * position and any overflow. It also writes 64-bit values as zero-padded decimal or hexadecimal
 * text. parseNumber takes only the value from readNumber.
 */
#include "base/text/Numbers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    // 99 lies above every allowed base, so any other character ends the digits.
    return 99;
}

bool hasHexPrefix(const std::string& text, std::string::size_type i) {
    // A digit must follow the "0x", so "0x" alone reads in base 0 as octal 0 and stops at the x.
    return i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
           digitValue(text[i + 2]) < 16;
}

} // namespace

std::uint32_t parseNumber(const std::string& text, int base) {
    return readNumber(text, base).value;
}

NumberReading readNumber(const std::string& text, int base) {
    NumberReading reading;
    std::string::size_type i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (base == 0) {
        if (hasHexPrefix(text, i)) {
            base = 16;
            i += 2;
        } else {
            base = i < text.size() && text[i] == '0' ? 8 : 10;
        }
    } else if (base == 16 && hasHexPrefix(text, i)) {
        i += 2;
    }
    if (base < 2 || base > 36) {
        return reading;
    }

    std::uint64_t value = 0;
    const std::string::size_type firstDigit = i;
    for (; i < text.size() && digitValue(text[i]) < base; ++i) {
        // The value is held at UINT32_MAX once it passes it, so the 64-bit sum cannot wrap however
        // long the digits run.
        value = value * base + digitValue(text[i]);
        if (value > UINT32_MAX) {
            reading.overflow = true;
            value = UINT32_MAX;
        }
    }
    reading.digits = i - firstDigit;
    reading.end = i;
    if (reading.overflow) {
        reading.value = UINT32_MAX;
    } else {
        // A negative number wraps as it does in strtoul: "-1" gives 0xFFFFFFFF, and an overflow
        // gives UINT32_MAX whatever the sign.
        reading.value = negative ? static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(value))
                                 : static_cast<std::uint32_t>(value);
    }
    return reading;
}

int parseInt(const std::string& text) {
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll's 64-bit result is clamped, so "99999999999" gives INT_MAX.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

namespace {

std::string digitsOf(std::uint64_t value, std::size_t width, unsigned base) {
    char digits[64];
    std::size_t count = 0;
    do {
        // Digits come out lowest first and are reversed after the zero padding: 255 at width 4 in
        // base 16 gives "00ff", and 0 gives "0".
        digits[count++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    std::string text(width > count ? width - count : 0, '0');
    while (count > 0) {
        text += digits[--count];
    }
    return text;
}

} // namespace

std::string hexadecimalText(std::uint64_t value, std::size_t width) {
    return digitsOf(value, width, 16);
}

std::string decimalText(std::uint64_t value, std::size_t width) {
    return digitsOf(value, width, 10);
}
