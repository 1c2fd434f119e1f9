/*
 * Works out which wizard steps a run shows and walks them. fill marks the enabled steps and puts
 * the current step at the first one, and nextStep and previousStep skip disabled steps from
 * whatever setCurrentStep last set.
 */
#include "base/script/StepTable.h"

void StepTable::fill(const PageSwitches& switches, bool silent) {
    enabled.fill(false);
    first = ProcessPage;
    for (int step = LanguagePage; step <= StartPage; ++step) {
        enabled[step] = !silent && switches.pages[step];
        if (enabled[step] && first == ProcessPage) {
            // The first enabled page wins; when none is enabled, as in a silent run, first stays
            // ProcessPage.
            first = step;
        }
    }
    enabled[ProcessPage] = true;
    enabled[FinishPage] = !silent && switches.finishPage;
    enabled[FinalActions] = true;
    current = first;
}

int StepTable::nextStep() const {
    for (int step = current + 1; step < StepCount; ++step) {
        if (step >= 0 && enabled[step]) {
            return step;
        }
    }
    return kNone;
}

int StepTable::previousStep() const {
    // A current step past the end makes the search start from the last step.
    for (int step = (current > StepCount ? StepCount : current) - 1; step >= 0; --step) {
        if (enabled[step]) {
            return step;
        }
    }
    return kNone;
}
