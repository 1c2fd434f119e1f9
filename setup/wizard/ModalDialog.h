#pragma once

#include <windows.h>

class DialogFactory;

// One run of a modal dialog from a template of the program's resources.
class ModalDialog {
public:
    // DialogBoxParamW with the factory as creation parameter; the result is
    // the code the page ended the dialog with, or 0 or -1 when no dialog
    // could be made. The factory must live until the run returns.
    int run(HINSTANCE instance, HWND owner, int resourceId, DialogFactory& factory);
    int result() const { return outcome; }

private:
    int outcome = 0;
};

// The dialog procedure of every page: forwards the messages to the page
// object that the factory made for the window.
INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The module whose resources a window was made from: the one that also holds
// the templates of the dialogs it opens.
HINSTANCE moduleOf(HWND window);
