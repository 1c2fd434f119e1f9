#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Whether the texts of a window's controls fit them, measured in this
// process: a program's fonts cannot be read from another process, so the
// test makes the same font at the same resolution (TemplateDialog.h) and
// measures each text as its kind of control draws it.

// The room a text needs in the font, as DrawText lays it out with the
// format; where the format breaks lines, they are broken at the width.
SIZE textRoom(HFONT font, const std::wstring& text, UINT format, int width);

struct TextFitReport {
    int measured = 0;
    // One line for each text that needs more room than it has, naming the
    // control and both sizes.
    std::vector<std::string> misfits;
};

// The texts of a window's visible child controls, each measured in the font:
// static texts broken into lines at the control's width (on one line where
// the control does not break them), push buttons on one line inside their
// border, check boxes and radio buttons on one line beside their box, group
// box captions on one line, read-only one-line edit boxes inside their
// margins, and the items of list boxes. Left out: controls without text,
// pictures, owner-drawn controls, and edit boxes the user types into, which
// scroll.
TextFitReport textsThatDoNotFit(HWND window, HFONT font);

// A description of a text's misfit for the tests that measure controls of
// their own kind.
std::string misfit(HWND control, const std::wstring& text, SIZE needed, SIZE room);
