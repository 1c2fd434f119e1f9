#pragma once

#include "setup/engine/InstallerThread.h"
#include "setup/wizard/DialogPage.h"
#include "setup/wizard/ProgressControls.h"

#include <memory>

// The progress dialog: starts the installation, shows what it reports on the
// bar and the status line, and ends with MSG_NEXT once it is done, or with
// MSG_END once a cancelled installation has been undone.
class ProcessPage : public DialogPage {
public:
    explicit ProcessPage(SetupContext& context);
    ~ProcessPage() override;

protected:
    bool onFill(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;
    void onDestroy(HWND window) override;
    void onTimer(HWND window, UINT_PTR id) override;

private:
    static constexpr UINT_PTR kProgressLook = 1;

    // Stops the installation after its current line, if it still runs, waits
    // for its thread, and hands on what it found.
    void finishInstallation();

    std::unique_ptr<ProgressControls> progress;
    std::unique_ptr<InstallerThread> installer;
    bool cancelled = false;
};
