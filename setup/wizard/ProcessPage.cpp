#include "setup/wizard/ProcessPage.h"

#include "base/records/InstallPlan.h"
#include "base/script/SetupContext.h"
#include "base/ui/CallbackFailure.h"
#include "base/ui/WindowPlacement.h"
#include "setup/engine/InstallerThread.h"
#include "setup/handlers/LogFiles.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ExitSetupDialog.h"
#include "setup/wizard/ModalDialog.h"
#include "setup/wizard/ResourceIds.h"

ProcessPage::ProcessPage(HWND window, SetupContext& context)
    : DialogPage(context), statusLine(window, IDC_STATUS), progressBar(window, IDC_PROGRESS),
      cancelButton(window, IDCANCEL) {}

ProcessPage::~ProcessPage() {
    finishInstallation();
}

bool ProcessPage::onInitDialog(HWND window) {
    setTitle(window, "ProcessTitle");
    showText(cancelButton, "ProcessCancel");

    InstallPlan plan = planInstallation(context);
    // A log that an earlier installation of this run left is written first.
    if (std::unique_ptr<UninstallLog> earlier = context.startUninstallLog(plan.uninstallLog))
        saveUninstallLog(*earlier);
    installer = std::make_unique<InstallerThread>(window, std::move(plan), *context.uninstallLog(),
                                                  progressBar.handle(), statusLine.handle());
    installer->start();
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
    installer->stopAndWait();
    context.setRestartNeeded(installer->restartNeeded());
    std::exception_ptr failure = installer->failure();
    installer.reset();
    if (failure)
        holdFailure(failure);
}
