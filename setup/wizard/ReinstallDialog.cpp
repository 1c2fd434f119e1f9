#include "setup/wizard/ReinstallDialog.h"

#include "base/script/SetupContext.h"
#include "base/ui/CallbackFailure.h"
#include "base/ui/WindowPlacement.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ModalDialog.h"
#include "setup/wizard/ResourceIds.h"

ReinstallDialog::ReinstallDialog(HWND window, SetupContext& context)
    : DialogPage(context), question(window, IDC_TEXT1), yesButton(window, IDC_REINSTALL_YES),
      noButton(window, IDC_REINSTALL_NO), cancelButton(window, IDC_REINSTALL_CANCEL) {}

bool ReinstallDialog::onInitDialog(HWND window) {
    setTitle(window, "ReinstallDialogTitle");
    showText(question, "ReinstallDialogText");
    showText(yesButton, "ReinstallDialogYes");
    showText(noButton, "ReinstallDialogNo");
    showText(cancelButton, "ReinstallDialogCancel");
    centerWindow(window);
    return true;
}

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
    ReinstallDialogFactory factory(context);
    int answer = ModalDialog().run(instance, owner, IDD_REINSTALL, factory);
    rethrowHeldFailure();
    return answer;
}
