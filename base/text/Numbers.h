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

// The value in lower-case hexadecimal digits, with leading zeros up to the
// width, as printf's "%0*llx" writes it; and in decimal digits, as "%0*llu".
// The programs write names and records with these rather than with printf,
// whose floating-point machinery would travel in every one of them.
std::string hexadecimalText(std::uint64_t value, std::size_t width = 1);
std::string decimalText(std::uint64_t value, std::size_t width = 1);

// A number as the C library's atoi reads it: leading white space, an optional
// sign, decimal digits; anything else gives 0.
int parseInt(const std::string& text);
