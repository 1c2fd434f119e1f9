#include "wizard/ProcessPage.h"

#include <new>

#include "core/Messages.h"
#include "core/SetupContext.h"
#include "engine/InstallerThread.h"
#include "wizard/ExitSetupDialog.h"
#include "wizard/ModalDialog.h"
#include "wizard/ResourceIds.h"

ProcessPage::ProcessPage(HWND window, SetupContext& context)
    : DialogPage(context), statusLine(window, IDC_STATUS), progressBar(window, IDC_PROGRESS),
      cancelButton(window, IDCANCEL) {}

bool ProcessPage::onInitDialog(HWND window) {
    setTitle(window, "ProcessTitle");
    cancelButton.setText(context.getVariable("ProcessCancel"));
    installer = new (std::nothrow) InstallerThread(window, &context, progressBar.handle(), statusLine.handle());
    if (!installer)
        return false;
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
        stopInstallation();
        EndDialog(window, MSG_END);
        return true;
    case MSG_INSTALL_DONE:
        EndDialog(window, MSG_NEXT);
        return true;
    default:
        return false;
    }
}

void ProcessPage::stopInstallation() {
    if (!installer)
        return;
    installer->requestStop();
    HANDLE thread = installer->nativeHandle();
    // Only sent messages are answered here: the thread's completion, posted,
    // stays in the queue and goes with the dialog.
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
