#pragma once

#include "base/journal/RollbackPlan.h"

#include <functional>
#include <vector>

// Carries out the steps that undo an installation's changes, in the order
// given. A step whose change is not there any more (a file the run never
// got to make, a backup never set aside) has nothing to do; a step that
// fails is tried once more after the others and, failing again, reported;
// the others still go on, so that as much as can be is put back. Components are unregistered with the tool that
// registered them, as the journal names it.
class Rollback {
public:
    // The steps that could not be carried out; afterStep, when given, hears
    // of each step once it is done (a progress bar).
    std::vector<UndoStep> apply(const std::vector<UndoStep>& steps, const std::function<void()>& afterStep = {});

    // One step; false when it could not be carried out.
    bool undo(const UndoStep& step);

    // A committed journal's old files set aside go; one still in use goes
    // at the next restart. True when one does.
    static bool discardBackups(const std::vector<JournalRecord>& records);
};
