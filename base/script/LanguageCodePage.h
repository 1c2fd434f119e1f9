#pragma once

#include "base/script/IniDocument.h"
#include "base/text/TextCodePage.h"

// The Windows code page the texts of a language file are written in. The
// store keeps them as the file's bytes; only what is shown is converted to
// UTF-16 with this code page.
//
// A file that starts with a UTF-8 byte-order mark is UTF-8; otherwise
// "CodePage=NNNN" in its [LANGUAGE] section names the code page; a file that
// says neither is in the system's ANSI code page, as it always was.
namespace codepage {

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

} // namespace codepage
