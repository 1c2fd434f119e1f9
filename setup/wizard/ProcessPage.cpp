#include "setup/wizard/ProcessPage.h"

#include "base/script/SetupContext.h"
#include "base/ui/CallbackFailure.h"
#include "base/ui/MessageWait.h"
#include "base/ui/WindowPlacement.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ExitSetupDialog.h"
#include "setup/wizard/ModalDialog.h"
#include "setup/wizard/ResourceIds.h"

ProcessPage::ProcessPage(HWND window, SetupContext& context)
    : DialogPage(context), statusLine(window, IDC_STATUS), progressBar(window, IDC_PROGRESS),
      cancelButton(window, IDCANCEL), progress(window, progressBar.handle(), statusLine.handle()) {}

ProcessPage::~ProcessPage() {
    finishInstallation();
}

bool ProcessPage::onInitDialog(HWND window) {
    setTitle(window, "ProcessTitle");
    showText(cancelButton, "ProcessCancel");

    installer = startInstallation(context, progress);
    centerWindow(window);
    return true;
}

bool ProcessPage::onCommand(HWND window, int id, int) {
    switch (id) {
    case IDCANCEL:
        if (!confirmExit(window, context))
            return false;
        // The run ends after this page, and the context goes with it: the
        // thread must be done with it first. What it did is in setup.log.
        finishInstallation();
        EndDialog(window, MSG_END);
        return true;
    case MSG_INSTALL_DONE:
        // A failure that ended the installation ends the run with its report.
        finishInstallation();
        EndDialog(window, MSG_NEXT);
        return true;
    default:
        return false;
    }
}

void ProcessPage::onDestroy(HWND) {
    finishInstallation();
}

void ProcessPage::finishInstallation() {
    if (!installer)
        return;
    installer->work().requestStop();
    waitAnsweringSentMessages(installer->nativeHandle());
    context.setRestartNeeded(installer->work().restartNeeded());
    std::exception_ptr failure = installer->work().failure();
    installer.reset();
    if (failure)
        holdFailure(failure);
}
