#pragma once

#include "base/records/InstallPlan.h"
#include "base/system/Thread.h"

#include <windows.h>

#include <atomic>
#include <exception>

class ErrorList;
class UninstallLog;

// Carries out an installation plan on its own thread: works through the
// record sections in their fixed order, moves the progress bar one step a
// line, and posts WM_COMMAND MSG_INSTALL_DONE to the dialog exactly once at
// the end, however the sequence ended. It touches nothing but the system, the
// uninstall log it fills, and the two controls it sends to. In a dry run no
// line is carried out, but the bar moves in the same steps. A failure that
// ends the sequence is kept for the window's thread to report.
class InstallerThread : public thread::Thread {
public:
    InstallerThread(HWND dialog, InstallPlan plan, UninstallLog& uninstallLog, HWND progressBar, HWND statusLine);
    // Waits for the thread. Its messages to the controls are sent to the
    // window's thread: the owner stops it with stopAndWait first, so that
    // the window's thread is never stuck here while the installer waits for it.
    ~InstallerThread() override;

    void run() override;

    // Asks the sequence to stop after the line it is working on: the rest is
    // skipped, error.log is still written and the completion still posted. A
    // program the sequence waits for is no longer waited for.
    void requestStop();
    bool stopRequested() const { return stopping; }

    // Asks the sequence to stop and waits until the thread has ended,
    // answering the messages it sends meanwhile. For the thread that owns
    // the controls.
    void stopAndWait();

    // Whether a file in use could only be replaced at the next restart; known
    // once the file sections are done.
    bool restartNeeded() const { return restart; }

    // What ended the sequence before its end, when something did; read it
    // once the thread has ended.
    std::exception_ptr failure() const { return ended; }

    // The pause after every line.
    static constexpr DWORD kLinePause = 50;

private:
    void runSequence(ErrorList& errors);
    // Carries out the records of a section one by one, pacing each line.
    template <class Record, class Apply> void processSection(const SectionPlan<Record>& section, Apply apply);
    void showStatus(const char* text) const;

    HWND dialog;
    InstallPlan plan;
    UninstallLog& uninstallLog;
    HWND progressBar;
    HWND statusLine;
    std::atomic<bool> stopping{false};
    KernelHandle stopEvent;
    std::atomic<bool> restart{false};
    std::exception_ptr ended;
};
