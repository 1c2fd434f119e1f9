#pragma once

#include "base/ui/DialogControl.h"
#include "setup/wizard/DialogPage.h"

#include <memory>

class InstallerThread;

// The progress dialog: plans the installation, carries it out on its own
// thread, which moves the bar and writes the status line, and ends with
// MSG_NEXT when the thread reports that it is done.
class ProcessPage : public DialogPage {
public:
    ProcessPage(HWND window, SetupContext& context);
    ~ProcessPage() override;
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;
    void onDestroy(HWND window) override;

private:
    // Stops the installation after its current line, if it still runs, waits
    // for its thread, and hands on what it found.
    void finishInstallation();

    DialogControl statusLine;
    DialogControl progressBar;
    DialogControl cancelButton;
    std::unique_ptr<InstallerThread> installer;
};

using ProcessPageFactory = PageFactory<ProcessPage>;
