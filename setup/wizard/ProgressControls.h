#pragma once

#include "setup/engine/InstallObserver.h"

#include <windows.h>

#include <mutex>
#include <string>

// The progress page's controls as an installation's observer: the range and
// the steps go to the progress bar, the status texts to the status line; the
// page hides when only the program after installation is left, and hears of
// the end as WM_COMMAND MSG_INSTALL_DONE. Called on the installer's thread.
// Steps and texts are kept and the page is told with a posted WM_COMMAND
// MSG_PROGRESS_REPORTED, on which it calls showReported: the installer goes
// on at once instead of waiting, every line, for the page to paint, and what
// came meanwhile is shown at once. The rest it sends, so the page's thread
// answers sent messages while it waits for the installer. While the
// installation is undone the status line says so and the bar runs back to
// its start.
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

    // Shows the last position and text reported; on the page's thread.
    void showReported();

private:
    void reportPosition(int newPosition);
    // Tells the page once until it has shown what was reported; shows it
    // here, as a sent message would, when the page cannot be told.
    void tellPage(std::unique_lock<std::mutex>& lock);

    HWND page;
    HWND progressBar;
    HWND statusLine;
    std::string undoingText;
    // The installer's: where the bar stands.
    int position = 0;
    // What the page has yet to show, between the threads.
    std::mutex guard;
    std::string reportedText;
    bool textReported = false;
    int reportedPosition = 0;
    bool positionReported = false;
    bool pageTold = false;
    // Where the bar stood when the undoing began, and how far it has come.
    int undoFrom = 0;
    int undoSteps = 0;
    int undone = 0;
};
