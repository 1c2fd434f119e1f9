#pragma once

#include <memory>

#include "setup/wizard/DialogPage.h"

// The page of a wizard step (StepTable); null when the step has no page.
std::unique_ptr<DialogPage> makeStepPage(int step, SetupContext& context);
