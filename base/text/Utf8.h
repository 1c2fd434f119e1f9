#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Texts and paths are UTF-8 inside the programs: std::string everywhere, one
// conversion to UTF-16 where a wide-character function of the system takes
// them, and one from the code page of a file whose format fixes its bytes.
// The conversions here are strict: what is not well-formed is refused, never
// guessed at, so that no path is written other than the one meant.
namespace utf8 {

constexpr const char kMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kMarkSize = 3;

// Whether the text starts with the three bytes of a UTF-8 byte-order mark.
bool startsWithMark(const std::string& text);

// Whether every byte belongs to a well-formed UTF-8 character (no
// surrogates, nothing above U+10FFFF, no overlong forms).
bool isValid(const std::string& text);

// The text with each byte that starts no well-formed character replaced by
// U+FFFD, so that bad input stays visible instead of ending the text.
std::string replaceInvalid(const std::string& text);

// UTF-16 from UTF-8; nothing for malformed UTF-8.
std::optional<std::u16string> toUtf16(const std::string& text);

// UTF-8 from UTF-16; nothing when the text holds an unpaired surrogate.
std::optional<std::string> fromUtf16(const std::u16string& text);

// The longest prefix of the text whose UTF-16 form has at most `units`
// units, cut between characters: for a field of the system counted in
// UTF-16 units (a font's face name).
std::string prefixOfUnits(const std::string& text, std::size_t units);

// Whether every character is below U+0080, so that every code page
// writes it as the same bytes.
bool isAscii(const std::string& text);

} // namespace utf8
