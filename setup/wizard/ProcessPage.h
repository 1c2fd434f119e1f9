#pragma once

#include "wizard/DialogControl.h"
#include "wizard/DialogPage.h"

class InstallerThread;

// The progress dialog: starts the installation on its own thread, which moves
// the bar and writes the status line, and ends with MSG_NEXT when the thread
// reports that it is done.
class ProcessPage : public DialogPage {
public:
    ProcessPage(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    // Asks the installation to stop after its current line and waits until
    // its thread has ended, answering the thread's messages to the controls
    // meanwhile.
    void stopInstallation();

    DialogControl statusLine;
    DialogControl progressBar;
    DialogControl cancelButton;
    // Never freed: the thread may still be returning from its run after it
    // has posted its completion.
    InstallerThread* installer = nullptr;
};

using ProcessPageFactory = PageFactory<ProcessPage>;
