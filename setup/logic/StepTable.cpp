/*
 * Decides which wizard steps run and in which order they are visited: fill marks the enabled steps
 * from the page switches and the silent flag, and nextStep and previousStep move from the current
 * step to the nearest enabled one.
 */
#include "logic/StepTable.h"

#include "logic/Messages.h"

namespace {

struct StepInfo {
    unsigned message;
    int dialog;
};

// Indexed by step, so its order must match StepTable's step numbering; the final actions step has
// no dialog, hence 0.
constexpr StepInfo kSteps[StepTable::StepCount] = {
    {MSG_SHOW_LANGUAGE, 145},  {MSG_SHOW_WELCOME, 130},          {MSG_SHOW_LICENSE, 131},       {MSG_SHOW_README, 135},
    {MSG_SHOW_USER_INFO, 143}, {MSG_SHOW_TARGET_DIRECTORY, 136}, {MSG_SHOW_PROGRAM_GROUP, 137}, {MSG_SHOW_START, 138},
    {MSG_SHOW_PROCESS, 144},   {MSG_SHOW_FINISH, 139},           {MSG_FINAL_ACTIONS, 0},
};

} // namespace

void StepTable::fill(const PageSwitches& switches, bool silent) {
    enabled.fill(false);
    // ProcessPage stands for no earlier page found: when the run is silent or every page before it
    // is off, the wizard starts at the process page.
    first = ProcessPage;
    for (int step = LanguagePage; step <= StartPage; ++step) {
        enabled[step] = !silent && switches.pages[step];
        if (enabled[step] && first == ProcessPage) {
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
    for (int step = (current > StepCount ? StepCount : current) - 1; step >= 0; --step) {
        if (enabled[step]) {
            return step;
        }
    }
    return kNone;
}

unsigned StepTable::messageOf(int step) {
    return step >= 0 && step < StepCount ? kSteps[step].message : MSG_END;
}

int StepTable::dialogOf(int step) {
    return step >= 0 && step < StepCount ? kSteps[step].dialog : 0;
}
