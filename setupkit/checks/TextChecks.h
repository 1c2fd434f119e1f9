#pragma once

#include "setupkit/checks/Finding.h"

#include "setupkit/checks/IniLines.h"

#include <optional>
#include <string>

// Checks of a file's text as bytes, before any of it is read as keys.

// The line ends of a file setup reads as a script or a language file: it
// ends lines at CR LF only, so other line ends join lines, and a last line
// without one is never read.
void checkLineEnds(const std::string& file, const IniLines& lines, Findings& findings);

// Text that the code page setup shows it in makes other characters of: UTF-16,
// a UTF-8 byte-order mark, UTF-8 text, and bytes the expected code page (when
// it can be told) defines no character for.
void checkEncoding(const std::string& file, const IniLines& lines, std::optional<int> codePage, Findings& findings);

// A text file a page shows as it is (the licence, a readme): its encoding,
// line ends the text box does not break at, and a NUL byte, where the text
// shown ends.
void checkShownText(const std::string& file, const std::string& bytes, std::optional<int> codePage, Findings& findings);
