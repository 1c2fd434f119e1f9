#include "wizard/PageFactories.h"

#include "logic/StepTable.h"
#include "wizard/FinishPage.h"
#include "wizard/InformationPages.h"
#include "wizard/LanguagePage.h"
#include "wizard/ProcessPage.h"
#include "wizard/ProgramGroupPage.h"
#include "wizard/StartPage.h"
#include "wizard/TargetDirectoryPage.h"
#include "wizard/UserInfoPage.h"

std::unique_ptr<DialogFactory> makePageFactory(int step, SetupContext& context) {
    switch (step) {
    case StepTable::LanguagePage:
        return std::make_unique<LanguagePageFactory>(context);
    case StepTable::WelcomePage:
        return std::make_unique<WelcomePageFactory>(context);
    case StepTable::LicensePage:
        return std::make_unique<LicensePageFactory>(context);
    case StepTable::ReadmePage:
        return std::make_unique<ReadmePageFactory>(context);
    case StepTable::UserInfoPage:
        return std::make_unique<UserInfoPageFactory>(context);
    case StepTable::TargetDirectoryPage:
        return std::make_unique<TargetDirectoryPageFactory>(context);
    case StepTable::ProgramGroupPage:
        return std::make_unique<ProgramGroupPageFactory>(context);
    case StepTable::StartPage:
        return std::make_unique<StartPageFactory>(context);
    case StepTable::ProcessPage:
        return std::make_unique<ProcessPageFactory>(context);
    case StepTable::FinishPage:
        return std::make_unique<FinishPageFactory>(context);
    default:
        return nullptr;
    }
}
