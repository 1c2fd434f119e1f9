#pragma once

#include <string>
#include <vector>

// Hears what became of every record line of the installations this process
// runs, and how each ended, whichever way they are shown (the wizard's
// progress page, a run without windows): the log "-l" asks for. Set before an
// installation starts; the calls come on the installer's thread.
class RunRecorder {
public:
    virtual ~RunRecorder() = default;
    // As InstallObserver::lineDone.
    virtual void lineDone(const char* section, const std::string& line, bool carriedOut,
                          const std::vector<std::string>& reasons) = 0;
    // An installation that was not a dry run ended: undone (stopped, or
    // failed before its commit), or committed with so much to say.
    virtual void installationEnded(bool undone, bool linesFailed, bool restartNeeded) = 0;
};

// The recorder of this process, or none (nullptr). The caller keeps it alive
// until its installations have ended.
void recordRunWith(RunRecorder* recorder);
RunRecorder* runRecorder();
