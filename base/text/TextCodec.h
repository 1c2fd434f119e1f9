#pragma once

#include <optional>
#include <string>

// Converts between UTF-8, the programs' own form, and the bytes of a
// Windows code page, for the files whose format fixes their bytes (the
// script, the language files, the logs). The system's conversion tables
// stand behind it on Windows and the C library's on the host of setupkit,
// so the logic that decides which code page a file is in stays testable
// without either.
class TextCodec {
public:
    virtual ~TextCodec() = default;

    // The system's ANSI code page: what a file that declares nothing is in.
    virtual unsigned systemCodePage() const = 0;

    // The bytes of the code page (0: the system's) as UTF-8. A byte the code
    // page does not define becomes U+FFFD rather than ending the text.
    virtual std::string decode(const std::string& bytes, unsigned codePage) const = 0;

    // The UTF-8 text as bytes of the code page (0: the system's); nothing
    // when a character is missing from the code page, so that no character
    // is ever written as a look-alike.
    virtual std::optional<std::string> encode(const std::string& text, unsigned codePage) const = 0;
};
