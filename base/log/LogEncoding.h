#pragma once

#include "base/text/TextCodec.h"

#include <string>

// How setup.log and error.log are stored. The programs hold them as UTF-8;
// on the disk a log keeps the bytes it always had when it can: each line in
// the system's ANSI code page, except setup.log's [COMMON] lines, which are
// in the code page their "CodePage=" line names (the language file's).
// When a line has a character its code page lacks (a folder of a user whose
// name is written in another script), the whole file is UTF-8 after a
// byte-order mark instead, so that no path is ever written as a look-alike.
enum class LogFormat {
    Sections, // setup.log: "[COMMON]" heads the lines in the language's code page
    Lines,    // error.log: every line in the system's code page
};

// The UTF-8 text as the bytes of the file.
std::string encodeLog(const std::string& text, LogFormat format, const TextCodec& codec);

// The bytes of a log in either form as UTF-8. A byte that no character of
// its code page starts becomes U+FFFD.
std::string decodeLog(const std::string& bytes, LogFormat format, const TextCodec& codec);
