#include "setup/wizard/ProcessPage.h"

#include "base/script/SetupContext.h"
#include "base/ui/CallbackFailure.h"
#include "base/ui/MessageWait.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ExitSetupDialog.h"
#include "setup/wizard/ResourceIds.h"

ProcessPage::ProcessPage(SetupContext& context) : DialogPage(context, IDD_PROCESS, DialogTexts::Process) {}

ProcessPage::~ProcessPage() {
    finishInstallation();
}

bool ProcessPage::onFill(HWND window) {
    progress =
        std::make_unique<ProgressControls>(window, GetDlgItem(window, IDC_PROGRESS), GetDlgItem(window, IDC_STATUS));
    installer = startInstallation(context, *progress);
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
