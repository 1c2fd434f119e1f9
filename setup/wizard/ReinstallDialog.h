#pragma once

#include "setup/wizard/DialogPage.h"

// Asks, before the wizard starts, what to do with an earlier installation of
// the same version: remove it (MSG_REINSTALL_YES), install over it
// (MSG_REINSTALL_NO) or stop (MSG_REINSTALL_CANCEL, also Esc).
class ReinstallDialog : public DialogPage {
public:
    ReinstallDialog(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    DialogControl question;
    DialogControl yesButton, noButton, cancelButton;
};

using ReinstallDialogFactory = PageFactory<ReinstallDialog>;

// Asks the reinstall question; the answer is one of the three results above,
// or 0 or -1 when the dialog could not be shown. A failure held while it ran
// is thrown.
int askReinstall(HINSTANCE instance, HWND owner, SetupContext& context);
