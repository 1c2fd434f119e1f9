#include "FuzzSupport.h"
#include "base/script/FontDescription.h"
#include "base/script/RecordFields.h"
#include "base/script/VariableStore.h"
#include "base/text/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

// parseNumber reads as the target's strtoul does, whose unsigned long has 32
// bits; parseInt as atoi does, kept in range. Both are checked against a model
// written out rule by rule, and against the host's strtoul and strtol, whose
// long has 64 bits here, for what the two have in common.
namespace {

int digitOf(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    return 36;
}

struct Sign {
    std::string::size_type next; // where the digits (or a base prefix) start
    bool negative;
};

Sign skipSpaceAndSign(const std::string& text) {
    std::string::size_type i = 0;
    while (i < text.size() && isCSpace(text[i])) {
        ++i;
    }
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    return {i, negative};
}

std::uint32_t modelNumber(const std::string& text, int base) {
    auto [i, negative] = skipSpaceAndSign(text);
    // "0x" counts as a prefix only when a hexadecimal digit follows it.
    bool hexPrefix = i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
                     digitOf(text[i + 2]) < 16;
    if (base == 0) {
        base = hexPrefix ? 16 : (i < text.size() && text[i] == '0' ? 8 : 10);
    }
    if (base < 2 || base > 36) {
        return 0;
    }
    if (base == 16 && hexPrefix) {
        i += 2;
    }
    std::uint32_t value = 0;
    bool overflow = false;
    for (; i < text.size() && digitOf(text[i]) < base; ++i) {
        overflow |= __builtin_mul_overflow(value, static_cast<std::uint32_t>(base), &value);
        overflow |= __builtin_add_overflow(value, static_cast<std::uint32_t>(digitOf(text[i])), &value);
    }
    if (overflow) {
        return UINT32_MAX; // even for a negative number
    }
    return negative ? 0u - value : value;
}

int modelInt(const std::string& text) {
    auto [i, negative] = skipSpaceAndSign(text);
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[i] - '0'), std::int64_t(1) << 32);
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The host's strtoul, narrowed to 32 bits the way a 32-bit one saturates.
// The C library stops at the first NUL, as the logic stops at any non-digit.
std::uint32_t hostNumber(const std::string& text, int base) {
    if (base == 1 || base > 36) {
        return 0;
    }
    errno = 0;
    unsigned long value = std::strtoul(text.c_str(), nullptr, base);
    if (errno == ERANGE) {
        return UINT32_MAX;
    }
    if (skipSpaceAndSign(text).negative) {
        unsigned long magnitude = 0ul - value;
        return magnitude > UINT32_MAX ? UINT32_MAX : 0u - static_cast<std::uint32_t>(magnitude);
    }
    return value > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(value);
}

int hostInt(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the base: 0 to 37, the invalid ones 1, 37 included.
    int base = data[0] % 38;
    std::string text = inputText(data + 1, size - 1);

    std::uint32_t number = parseNumber(text, base);
    require(number == modelNumber(text, base), "parseNumber reads as a 32-bit strtoul");
    require(number == hostNumber(text, base), "parseNumber agrees with the C library's strtoul");

    int integer = parseInt(text);
    require(integer == modelInt(text), "parseInt reads as atoi, kept in range");
    require(integer == hostInt(text), "parseInt agrees with the C library's strtol");

    if (text.find(',') == std::string::npos) {
        FontDescription font = parseFontDescription("Face," + text + ",");
        require(font.height == integer, "a font's numbers are read as record numbers are");
    }
    if (text.find('%') == std::string::npos) {
        VariableStore store;
        store.setVariable("Number", text);
        require(store.getVariableNumber("Number", base) == number, "a variable's number is its text's number");
    }
    return 0;
}
