#pragma once

#include "setup/wizard/SetupDialog.h"

// "Exit Setup": asks whether to leave the setup. Exit, Esc and the close box
// end it with MSG_END, Resume with MSG_RESUME.
class ExitSetupDialog : public SetupDialog {
public:
    explicit ExitSetupDialog(SetupContext& context);

protected:
    bool onCommand(HWND window, int id, int code) override;
};

// Runs the exit confirmation over a page; true when the user chose to leave.
bool confirmExit(HWND pageWindow, SetupContext& context);
