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
    std::string undoing = context.stringText(kUndoingChanges);
    progress =
        std::make_unique<ProgressControls>(window, GetDlgItem(window, IDC_PROGRESS), GetDlgItem(window, IDC_STATUS),
                                           undoing.empty() ? kUndoingChangesDefault : undoing);
    SetTimer(window, kProgressLook, ProgressControls::kLookInterval, nullptr);
    installer = startInstallation(context, *progress);
    return true;
}

void ProcessPage::onTimer(HWND, UINT_PTR id) {
    if (id == kProgressLook && progress)
        progress->showReported();
}

bool ProcessPage::onCommand(HWND window, int id, int) {
    switch (id) {
    case IDCANCEL:
        if (cancelled || !confirmExit(window, context))
            return false;
        // The installation undoes what it did and then reports its end; the
        // page shows the undoing meanwhile, and the run ends as a cancelled
        // one.
        cancelled = true;
        EnableWindow(GetDlgItem(window, IDCANCEL), FALSE);
        if (installer) {
            installer->work().requestStop();
            return true;
        }
        EndDialog(window, MSG_END);
        return true;
    case MSG_INSTALL_DONE:
        // The run ends after this page, and the context goes with it: the
        // thread must be done with it first. A failure that ended the
        // installation ends the run with its report.
        KillTimer(window, kProgressLook);
        finishInstallation();
        EndDialog(window, cancelled ? MSG_END : MSG_NEXT);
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
