#pragma once

#include "setupkit/checks/Finding.h"

#include "setupkit/checks/IniLines.h"

#include <optional>
#include <string>

// The code page a language file's texts are shown in: the one it declares,
// else the one its language's name suggests (the system's, on the system of
// that language); none when neither tells.
std::optional<int> textCodePage(const std::string& language, const IniLines& lines);

// How a language file declares its code page: a CodePage= that names none
// (error); letters beyond ASCII without a declaration (warning: they show
// right only on a system of the file's code page); a declaration that the
// uninstaller does not learn, as [UNINSTALL_DIALOG]'s lines that reach
// setup.log lack the same CodePage= (warning).
void checkCodePageDeclaration(const std::string& file, const std::string& language, const IniLines& lines,
                              Findings& findings);
