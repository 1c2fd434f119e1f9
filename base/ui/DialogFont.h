#pragma once

#include <windows.h>

#include "base/ui/Gdi.h"

// The font of a dialog whose texts are in a code page other than the
// system's: the template's font, with the character set of that code page and
// in a TrueType face where the template names a bitmap one, which holds the
// letters of the system's code page only. An empty font (the template's stays)
// for texts in the system's code page, which show as they always did.
Font languageDialogFont(HWND dialog, unsigned codePage);

// Gives the dialog's controls the font. The font must outlive them.
void useDialogFont(HWND dialog, HFONT font);
