#include "wizard/DialogPage.h"

#include "core/Messages.h"
#include "core/SetupContext.h"
#include "wizard/ExitSetupDialog.h"

void DialogPage::setTitle(HWND window, const char* variable) {
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(context.getVariable(variable).c_str()));
}

void DialogPage::showText(const DialogControl& control, const char* variable) {
    control.setText(context.getVariable(variable));
}

bool DialogPage::endIfExitConfirmed(HWND window) {
    if (!confirmExit(window, context))
        return false;
    EndDialog(window, MSG_END);
    return true;
}
