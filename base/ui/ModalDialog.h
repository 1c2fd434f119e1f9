#pragma once

#include <windows.h>

#include "base/ui/Gdi.h"

// A modal dialog from a template of the program's resources, served by an
// object while it runs: the object is made first, takes the window at
// WM_INITDIALOG and lets it go when the window is destroyed. The setup's
// pages and questions and the uninstaller's windows are all made so.
//
// The dialog is a window of the wide-character functions, so that it and
// its controls keep every character of a text in any code page.
//
// Its template is in dialog units, which the system works out from the
// template's font at the dialog's resolution, and on Windows 10 the dialog
// manager scales the dialog and its controls when the resolution changes. A
// font of the language's code page is the dialog's own: it keeps its size to
// the eye by being made anew at each resolution. What a
// handler throws must not unwind through the system's code: it is held
// (CallbackFailure.h), the dialog ends, and run throws it again.
class ModalDialog {
public:
    ModalDialog() = default;
    virtual ~ModalDialog() = default;
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Shows the dialog of the template over the owner and returns the code
    // it was ended with; 0 or -1 when no dialog could be made. Throws what a
    // handler threw, once the dialog has ended.
    INT_PTR run(HINSTANCE instance, HWND owner, int templateId);

protected:
    // Fills the controls, after the dialog has taken the font of its texts'
    // code page. True lets the system focus the first tab stop; false means
    // the dialog has set the focus itself.
    virtual bool onInit(HWND window) = 0;
    // A command of a control, or a key that acts as one (IDCANCEL for Esc and
    // the close box); true when handled.
    virtual bool onCommand(HWND window, int id, int code) = 0;
    // Any other message, the dialog's private ones among them; true when
    // handled, with the dialog's result for it.
    virtual bool onMessage(HWND, UINT, WPARAM, LPARAM, INT_PTR&) { return false; }
    virtual void onTimer(HWND, UINT_PTR) {}
    // The window is going; its controls still exist.
    virtual void onDestroy(HWND) {}
    // The code page of the texts the dialog shows; 0 is the system's.
    virtual unsigned textCodePage() const { return 0; }
    // The dialog has moved to a screen of another resolution, after its own
    // font has followed; what the dialog draws at a size of its own follows
    // here.
    virtual void onDpiChanged(HWND, int) {}

private:
    static INT_PTR CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void useLanguageFont(HWND window);
    void followDpi(HWND window, int dpi);

    // Lives as long as the object, beyond the controls that use it.
    Font languageFont;
    // The language font as it was made, and the resolution it was made at.
    LOGFONTW languageFontRecord = {};
    int languageFontDpi = 0;
};

// The module whose resources a window was made from: the one that also holds
// the templates of the dialogs it opens.
HINSTANCE moduleOf(HWND window);
