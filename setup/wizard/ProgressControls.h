#pragma once

#include "setup/engine/InstallObserver.h"

#include <windows.h>

#include <string>

// The progress page's controls as an installation's observer: the range and
// the steps go to the progress bar, the status texts to the status line; the
// page hides when only the program after installation is left, and hears of
// the end as WM_COMMAND MSG_INSTALL_DONE. Called on the installer's thread,
// it sends to the controls, so the page's thread answers sent messages while
// it waits for the installer. While the installation is undone the status
// line says so and the bar runs back to its start.
class ProgressControls : public InstallObserver {
public:
    ProgressControls(HWND page, HWND progressBar, HWND statusLine, std::string undoingText)
        : page(page), progressBar(progressBar), statusLine(statusLine), undoingText(std::move(undoingText)) {}

    void progressRange(int steps) override;
    void stepDone() override;
    void showStatus(const std::string& text) override;
    void undoStarted(int steps) override;
    void stepUndone() override;
    void recordsDone() override;
    void finished() override;

private:
    HWND page;
    HWND progressBar;
    HWND statusLine;
    std::string undoingText;
    // Where the bar stood when the undoing began, and how far it has come.
    int undoFrom = 0;
    int undoSteps = 0;
    int undone = 0;
};
