#pragma once

#include "setup/wizard/SetupDialog.h"

// Asks, before the wizard starts, what to do with an earlier installation of
// the same version: remove it (MSG_REINSTALL_YES), install over it
// (MSG_REINSTALL_NO) or stop (MSG_REINSTALL_CANCEL, also Esc).
class ReinstallDialog : public SetupDialog {
public:
    explicit ReinstallDialog(SetupContext& context);

protected:
    bool onCommand(HWND window, int id, int code) override;
};

// Asks the reinstall question; the answer is one of the three results above,
// or 0 or -1 when the dialog could not be shown. Throws what failed while it
// ran.
int askReinstall(HINSTANCE instance, HWND owner, SetupContext& context);
