#pragma once

#include <optional>
#include <string>

// Windows code pages as plain numbers: what a text file declares, and the
// font character set that draws a code page's letters.
namespace codepage {

// The system's ANSI code page: the conversion functions take 0 for it.
constexpr unsigned kSystem = 0;
constexpr unsigned kUtf8 = 65001;

// Where a language file declares its code page: "CodePage=" in [LANGUAGE].
// The uninstaller finds the same key among the texts setup.log carries.
constexpr const char* kSection = "LANGUAGE";
constexpr const char* kKey = "CodePage";

// A code page number as an author writes it: decimal digits only, 1 to
// 65535; nothing for anything else.
std::optional<unsigned> parse(const std::string& value);

// The font character set GDI has the glyphs of the code page under: a
// font made with it draws the code page's letters. DEFAULT_CHARSET (1) for
// the system's code page, UTF-8 and any code page without a set of its own.
unsigned char fontCharset(unsigned codePage);

} // namespace codepage
