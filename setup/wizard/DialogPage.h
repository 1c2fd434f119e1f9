#pragma once

#include "setup/wizard/SetupDialog.h"

class DialogControl;

// A page of the wizard. It ends with the message of the step that follows:
// MSG_NEXT, MSG_BACK, or MSG_END once the user has confirmed leaving.
class DialogPage : public SetupDialog {
public:
    using SetupDialog::SetupDialog;

protected:
    // A value of the system or the user (a folder) shown in a control, which
    // is in the system's code page whatever the language.
    void showValue(const DialogControl& control, const char* variable);
    // Cancel, Esc and the close box: asks, and ends the page with MSG_END
    // when the user confirms; false (not handled) when the page stays.
    bool endIfExitConfirmed(HWND window);
    // The buttons most pages share: Back ends with MSG_BACK, Next with
    // MSG_NEXT, Cancel asks first. False for any other command.
    bool backNextOrCancel(HWND window, int id);
};
