/*
 * Helpers that every wizard page shares: showing a variable in a control, and ending the page with
 * the message of the next step, where leaving needs the user's confirmation first.
 */
#include "setup/wizard/DialogPage.h"

#include "base/script/SetupContext.h"
#include "base/ui/DialogControl.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ExitSetupDialog.h"
#include "setup/wizard/ResourceIds.h"

void DialogPage::showValue(const DialogControl& control, const char* variable) {
    control.setText(context.getVariable(variable));
}

bool DialogPage::endIfExitConfirmed(HWND window) {
    if (!confirmExit(window, context))
        return false;
    EndDialog(window, MSG_END);
    return true;
}

bool DialogPage::backNextOrCancel(HWND window, int id) {
    switch (id) {
    case IDCANCEL:
        // False when the user resumes, so the page stays open.
        return endIfExitConfirmed(window);
    case IDC_BACK:
        EndDialog(window, MSG_BACK);
        return true;
    case IDC_NEXT:
        EndDialog(window, MSG_NEXT);
        return true;
    default:
        return false;
    }
}
