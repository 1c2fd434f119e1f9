#pragma once

#include <cstdint>
#include <string>

// Numbers as the C library reads them from a text, with the limits the
// setup's values have.

// What parseNumber makes of a text, and how much of the text it took.
struct NumberReading {
    std::uint32_t value = 0;
    std::string::size_type digits = 0; // none: the text holds no number, and reads as 0
    std::string::size_type end = 0;    // where the reading stopped: what follows is passed over
    bool overflow = false;             // more than 32 bits: read as 0xFFFFFFFF
};

// The text read as strtoul reads it, in 32 bits: leading white space, a
// sign, "0x" in base 16 (and base 0, where a leading 0 means octal).
NumberReading readNumber(const std::string& text, int base);
std::uint32_t parseNumber(const std::string& text, int base);

// A number as the C library's atoi reads it: leading white space, an optional
// sign, decimal digits; anything else gives 0.
int parseInt(const std::string& text);
