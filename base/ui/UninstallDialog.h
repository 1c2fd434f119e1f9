#pragma once

#include <windows.h>

#include "base/ui/Gdi.h"

// A modal dialog of the uninstaller from one of its templates. The object
// serves the dialog's messages while it runs; what a handler throws is held
// and thrown again by run, once the dialog has ended.
class UninstallDialog {
public:
    virtual ~UninstallDialog() = default;
    UninstallDialog() = default;
    UninstallDialog(const UninstallDialog&) = delete;
    UninstallDialog& operator=(const UninstallDialog&) = delete;

    // The code the dialog ended with; -1 when it could not be made.
    INT_PTR run(HINSTANCE instance, HWND owner, int templateId);

protected:
    virtual void onInit(HWND window) = 0;
    // A command of a control, or a key that acts as one (IDCANCEL for Esc
    // and the close box); true when handled.
    virtual bool onCommand(HWND window, int id) = 0;
    // Any other message, the dialog's private ones among them; true when
    // handled, with the dialog's result for it.
    virtual bool onMessage(HWND, UINT, WPARAM, LPARAM, INT_PTR&) { return false; }
    // The code page of the texts the dialog shows; 0 is the system's.
    virtual unsigned textCodePage() const { return 0; }

private:
    static INT_PTR CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Font languageFont;
};
