#include "setup/wizard/ExitSetupDialog.h"

#include "base/script/SetupContext.h"
#include "base/ui/WindowPlacement.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ModalDialog.h"
#include "setup/wizard/ResourceIds.h"

ExitSetupDialog::ExitSetupDialog(HWND window, SetupContext& context)
    : DialogPage(context), text1(window, IDC_TEXT1), text2(window, IDC_TEXT2), text3(window, IDC_TEXT3),
      resumeButton(window, IDC_RESUME), exitButton(window, IDC_EXIT) {}

bool ExitSetupDialog::onInitDialog(HWND window) {
    setTitle(window, "ExitSetupTitle");
    showText(text1, "ExitSetupText1");
    showText(text2, "ExitSetupText2");
    showText(text3, "ExitSetupText3");
    showText(resumeButton, "ExitResume");
    showText(exitButton, "ExitExit");
    centerWindow(window);
    return true;
}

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
    ExitSetupDialogFactory factory(context);
    return ModalDialog().run(moduleOf(pageWindow), pageWindow, IDD_EXIT_SETUP, factory) == MSG_END;
}
