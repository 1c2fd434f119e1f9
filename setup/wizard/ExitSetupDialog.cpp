/*
 * The exit question: its buttons end it with MSG_END or MSG_RESUME, and confirmExit runs it
 * modally over a page.
 */
#include "setup/wizard/ExitSetupDialog.h"

#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ResourceIds.h"

ExitSetupDialog::ExitSetupDialog(SetupContext& context)
    : SetupDialog(context, IDD_EXIT_SETUP, DialogTexts::ExitSetup) {}

bool ExitSetupDialog::onCommand(HWND window, int id, int) {
    switch (id) {
    case IDC_EXIT:
    case IDCANCEL:
        EndDialog(window, MSG_END);
        return true;
    case IDC_RESUME:
        EndDialog(window, MSG_RESUME);
        return true;
    default:
        return false;
    }
}

bool confirmExit(HWND pageWindow, SetupContext& context) {
    // The template comes from the module the page window was made from; any result but MSG_END
    // means stay.
    return ExitSetupDialog(context).show(moduleOf(pageWindow), pageWindow) == MSG_END;
}
