#pragma once

#include <optional>
#include <string>

// The Windows code page a language's texts are written in, as far as the
// checks can tell it from the language's name ("Turkish": 1254); none for a
// name they do not know.
std::optional<int> codePageOfLanguage(const std::string& language);

// Whether the code page gives the byte a character. Bytes below 0x80 are
// ASCII in all of them; code pages of two bytes a character are taken to
// define every byte.
bool definesByte(int codePage, unsigned char byte);

// Code pages of two bytes a character, whose text may look like UTF-8.
bool isDoubleByteCodePage(int codePage);

// "code page 1254 (Turkish)".
std::string codePageName(int codePage);
