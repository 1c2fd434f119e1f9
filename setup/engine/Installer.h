#pragma once

#include "base/records/InstallPlan.h"
#include "base/system/UniqueHandle.h"

#include <windows.h>

#include <atomic>
#include <exception>

class ErrorList;
class InstallObserver;
class UninstallLog;

// Carries out an installation plan: works through the record sections in
// their fixed order, hands every line to its handler, records what was done
// in the uninstall log and what failed in error.log, and reports each line to
// the observer, finished exactly once at the end however the sequence ended.
// It touches nothing but the system, the uninstall log it fills and the
// observer. In a dry run no line is carried out, but the progress moves in
// the same steps. A failure that ends the sequence is kept for the owner to
// report. Runs on a thread of its own (InstallerThread.h).
class Installer {
public:
    Installer(InstallPlan plan, UninstallLog& uninstallLog, InstallObserver& observer);

    void run();

    // Asks the sequence to stop after the line it is working on: the rest is
    // skipped, error.log is still written and finished still reported. A
    // program the sequence waits for is no longer waited for.
    void requestStop();
    bool stopRequested() const { return stopping; }

    // Whether a file in use could only be replaced at the next restart; known
    // once the file sections are done.
    bool restartNeeded() const { return restart; }

    // What ended the sequence before its end, when something did; read it
    // once the sequence has ended.
    std::exception_ptr failure() const { return ended; }

    // The pause after every line.
    static constexpr DWORD kLinePause = 50;

private:
    void runSequence(ErrorList& errors);
    // Carries out the records of a section one by one, pacing each line.
    template <class Record, class Apply> void processSection(const SectionPlan<Record>& section, Apply apply);

    InstallPlan plan;
    UninstallLog& uninstallLog;
    InstallObserver& observer;
    std::atomic<bool> stopping{false};
    KernelHandle stopEvent;
    std::atomic<bool> restart{false};
    std::exception_ptr ended;
};
