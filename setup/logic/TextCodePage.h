#pragma once

#include <optional>
#include <string>

class IniDocument;

// The Windows code page the texts of a language file are written in. The
// store keeps them as the file's bytes; only what is shown is converted to
// UTF-16 with this code page.
//
// A file that starts with a UTF-8 byte-order mark is UTF-8; otherwise
// "CodePage=NNNN" in its [LANGUAGE] section names the code page; a file that
// says neither is in the system's ANSI code page, as it always was.
namespace codepage {

// The system's ANSI code page: the conversion functions take 0 for it.
constexpr unsigned kSystem = 0;
constexpr unsigned kUtf8 = 65001;

constexpr const char* kSection = "LANGUAGE";
constexpr const char* kKey = "CodePage";

// Whether the text starts with the three bytes of a UTF-8 byte-order mark.
bool startsWithUtf8Mark(const std::string& text);

// A code page number as an author writes it: decimal digits only, 1 to
// 65535; nothing for anything else.
std::optional<unsigned> parse(const std::string& value);

// How a language file says which code page it is in.
enum class Declaration {
    None,          // nothing: the system's code page
    ByteOrderMark, // UTF-8
    Key,           // a readable CodePage= in [LANGUAGE]
    Unreadable,    // a CodePage= that is no code page number; taken as None
};

struct Declared {
    Declaration how;
    unsigned codePage; // kSystem for None and Unreadable
};

// The byte-order mark wins over the key, as it says how every byte is meant.
Declared declared(const IniDocument& language);

// The code page to show the language file's texts with.
unsigned ofLanguage(const IniDocument& language);

// The font character set GDI has the glyphs of the code page under: a
// font made with it draws the code page's letters. DEFAULT_CHARSET (1) for
// the system's code page, UTF-8 and any code page without a set of its own.
unsigned char fontCharset(unsigned codePage);

} // namespace codepage
