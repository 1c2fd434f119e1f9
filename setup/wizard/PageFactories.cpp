#include "wizard/PageFactories.h"

#include "core/StepTable.h"
#include "wizard/ProcessPage.h"
#include "wizard/StartPage.h"

std::unique_ptr<DialogFactory> makePageFactory(int step, SetupContext& context) {
    switch (step) {
    case StepTable::StartPage:
        return std::make_unique<StartPageFactory>(context);
    case StepTable::ProcessPage:
        return std::make_unique<ProcessPageFactory>(context);
    default:
        return nullptr;
    }
}
