#pragma once

#include <string>
#include <vector>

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
    // A line of a record section was carried out, or not: then with the
    // lines it added to error.log, which may be none (a folder line fails
    // without one). A dry run carries out no line and reports none.
    virtual void lineDone(const char* /*section*/, const std::string& /*line*/, bool /*carriedOut*/,
                          const std::vector<std::string>& /*reasons*/) {}
    // The records are done; the program after installation runs next.
    virtual void recordsDone() = 0;
    virtual void finished() = 0;
};
