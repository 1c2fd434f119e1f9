/*
 * Maps a wizard step number to a new factory for that step's page, each factory built with the
 * setup context it was given. The caller owns the factory and, as ModalDialog::run requires, must
 * keep it alive until the page's dialog run returns.
 */
#include "setup/wizard/PageFactories.h"

#include "base/script/StepTable.h"
#include "setup/wizard/FinishPage.h"
#include "setup/wizard/InformationPages.h"
#include "setup/wizard/LanguagePage.h"
#include "setup/wizard/ProcessPage.h"
#include "setup/wizard/ProgramGroupPage.h"
#include "setup/wizard/StartPage.h"
#include "setup/wizard/TargetDirectoryPage.h"
#include "setup/wizard/UserInfoPage.h"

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
        // Any other step number yields null, so callers must test the result before running a
        // dialog with it.
        return nullptr;
    }
}
