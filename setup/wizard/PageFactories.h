#pragma once

#include <memory>

#include "setup/wizard/DialogPage.h"

// The factory of the page of a wizard step; null when the step has no page.
std::unique_ptr<DialogFactory> makePageFactory(int step, SetupContext& context);
