/*
 * Maps a step of the step table to the window message that starts it, by indexing a fixed table.
 */
#include "setup/logic/WizardSteps.h"

#include "base/script/StepTable.h"
#include "setup/logic/WizardMessages.h"

namespace {

constexpr unsigned kStepMessages[StepTable::StepCount] = {
    MSG_SHOW_LANGUAGE,  MSG_SHOW_WELCOME,          MSG_SHOW_LICENSE,       MSG_SHOW_README,
    MSG_SHOW_USER_INFO, MSG_SHOW_TARGET_DIRECTORY, MSG_SHOW_PROGRAM_GROUP, MSG_SHOW_START,
    MSG_SHOW_PROCESS,   MSG_SHOW_FINISH,           MSG_FINAL_ACTIONS,
};

} // namespace

unsigned stepMessage(int step) {
    // A step outside 0 to StepCount minus one gives MSG_END. For example, step 3 gives
    // MSG_SHOW_README.
    return step >= 0 && step < StepTable::StepCount ? kStepMessages[step] : MSG_END;
}
