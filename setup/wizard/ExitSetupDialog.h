#pragma once

#include "base/ui/DialogControl.h"
#include "setup/wizard/DialogPage.h"

// "Exit Setup": asks whether to leave the setup. Exit, Esc and the close box
// end it with MSG_END, Resume with MSG_RESUME.
class ExitSetupDialog : public DialogPage {
public:
    ExitSetupDialog(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    DialogControl text1;
    DialogControl text2;
    DialogControl text3;
    DialogControl resumeButton;
    DialogControl exitButton;
};

using ExitSetupDialogFactory = PageFactory<ExitSetupDialog>;

// Runs the exit confirmation over a page; true when the user chose to leave.
bool confirmExit(HWND pageWindow, SetupContext& context);
