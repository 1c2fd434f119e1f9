#include "setup/logic/WizardSteps.h"

#include "base/script/StepTable.h"
#include "setup/logic/WizardMessages.h"

namespace {

struct StepInfo {
    unsigned message;
    int dialog;
};

constexpr StepInfo kSteps[StepTable::StepCount] = {
    {MSG_SHOW_LANGUAGE, 145},  {MSG_SHOW_WELCOME, 130},          {MSG_SHOW_LICENSE, 131},       {MSG_SHOW_README, 135},
    {MSG_SHOW_USER_INFO, 143}, {MSG_SHOW_TARGET_DIRECTORY, 136}, {MSG_SHOW_PROGRAM_GROUP, 137}, {MSG_SHOW_START, 138},
    {MSG_SHOW_PROCESS, 144},   {MSG_SHOW_FINISH, 139},           {MSG_FINAL_ACTIONS, 0},
};

} // namespace

unsigned stepMessage(int step) {
    return step >= 0 && step < StepTable::StepCount ? kSteps[step].message : MSG_END;
}

int stepDialog(int step) {
    return step >= 0 && step < StepTable::StepCount ? kSteps[step].dialog : 0;
}
