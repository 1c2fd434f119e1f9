#pragma once

#include "setup/engine/InstallObserver.h"

#include <windows.h>

#include <mutex>
#include <string>

// The progress page's controls as an installation's observer: the range and
// the steps go to the progress bar, the status texts to the status line; the
// page hides when only the program after installation is left, and hears of
// the end as WM_COMMAND MSG_INSTALL_DONE. Called on the installer's thread.
// Steps and texts are only kept: the page looks at them on a timer
// (showReported, every kLookInterval), so that the installer never waits
// for the page, nor calls into the window system for every line (a posted
// message wakes the page's thread: under Wine a server call and the
// page's painting, in the middle of the installer's line). The rest it
// sends, so the page's thread answers sent messages while it waits for the
// installer. While the installation is undone the status line says so and
// the bar runs back to its start.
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

    // How often the page looks at what was reported, in milliseconds: as
    // often as the lines come.
    static constexpr unsigned kLookInterval = 50;
    // Shows the last position and text reported, when they are new; on the
    // page's thread.
    void showReported();

private:
    void reportPosition(int newPosition);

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
    // Where the bar stood when the undoing began, and how far it has come.
    int undoFrom = 0;
    int undoSteps = 0;
    int undone = 0;
};
