/*
 * Puts the reinstall question as a modal dialog whose three buttons end it with the answer's code;
 * closing it counts as Cancel.
 */
#include "setup/wizard/ReinstallDialog.h"

#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ResourceIds.h"

ReinstallDialog::ReinstallDialog(SetupContext& context) : SetupDialog(context, IDD_REINSTALL, DialogTexts::Reinstall) {}

bool ReinstallDialog::onCommand(HWND window, int id, int) {
    switch (id) {
    case IDC_REINSTALL_YES:
        EndDialog(window, MSG_REINSTALL_YES);
        return true;
    case IDC_REINSTALL_NO:
        EndDialog(window, MSG_REINSTALL_NO);
        return true;
    case IDC_REINSTALL_CANCEL:
    case IDCANCEL:
        EndDialog(window, MSG_REINSTALL_CANCEL);
        return true;
    default:
        return false;
    }
}

int askReinstall(HINSTANCE instance, HWND owner, SetupContext& context) {
    // A temporary dialog is made for each question; the result is the code it ended with.
    return ReinstallDialog(context).show(instance, owner);
}
