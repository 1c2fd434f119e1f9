#pragma once

#include <string>

// What an installation reports as it works, to whoever shows it. The calls
// come on the installer's thread, in this order: the progress range once,
// then status texts and one step for every line, recordsDone when the
// records are carried out and committed and only the program after
// installation is left, and finished exactly once at the end, however the
// installation ended. An installation that is cancelled or ends by an error
// is undone instead of committed: undoStarted, then one stepUndone for every
// step of the undoing.
class InstallObserver {
public:
    virtual ~InstallObserver() = default;

    // The number of steps the installation takes: one for every line.
    virtual void progressRange(int steps) = 0;
    virtual void stepDone() = 0;
    // What is being done; the empty text when nothing is to be shown.
    virtual void showStatus(const std::string& text) = 0;
    // The changes made so far are being undone, in so many steps.
    virtual void undoStarted(int steps) = 0;
    virtual void stepUndone() = 0;
    // The records are done; the program after installation runs next.
    virtual void recordsDone() = 0;
    virtual void finished() = 0;
};
