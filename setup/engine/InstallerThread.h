#pragma once

#include "support/Thread.h"

#include <windows.h>

#include <atomic>
#include <memory>

class ErrorList;
class RecordHandler;
class SetupContext;
class UninstallLog;

// Runs the installation on its own thread: works through the record sections
// of the script in their fixed order, moves the progress bar one step a line,
// and posts WM_COMMAND MSG_INSTALL_DONE to the dialog exactly once at the end,
// however the sequence ended. In a dry run ("Imitation") no line is carried
// out, but the bar moves in the same steps.
class InstallerThread : public thread::Thread {
public:
    InstallerThread(HWND dialog, SetupContext* context, HWND progressBar, HWND statusLine);

    void run() override;

    // Carries out the lines of one section with the handler (none: the lines
    // are only counted and paced); returns the section's line count.
    int processSection(RecordHandler* handler, const char* section);

    // Asks the sequence to stop after the line it is working on: the rest is
    // skipped, error.log is still written and the completion still posted.
    void requestStop() { stopping = true; }
    bool stopRequested() const { return stopping; }

    // The pause after every line.
    static constexpr DWORD kLinePause = 50;

private:
    void runSequence(std::unique_ptr<ErrorList>& errors);
    void showStatus(const char* text) const;

    HWND dialog;
    SetupContext* context;
    HWND progressBar;
    HWND statusLine;
    bool imitation = false;
    UninstallLog* uninstallLog = nullptr;
    std::atomic<bool> stopping{false};
};
