#pragma once

#include "base/text/TextCodec.h"

#include <string>

// A text file as a page's text box shows it, as UTF-8, up to the first NUL,
// which ends the text a box can show. A file that starts with a byte-order
// mark is UTF-8 or UTF-16 as the mark says; any other is in the code page
// given (the language's, which is the system's for a language that declares
// none). Throws FileException "Can not open file" when the file cannot be
// read.
std::string readTextFile(const std::string& path, const TextCodec& codec, unsigned codePage);

class DialogControl;
class SetupContext;

// Fills a text box with the file a variable names. A missing or unreadable
// file leaves the box empty, without a word.
void loadTextBox(SetupContext& context, const DialogControl& box, const char* pathVariable);
