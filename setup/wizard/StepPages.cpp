/*
 * Turns a step of the StepTable into a new page object bound to the shared context. The caller
 * owns the page, and a step without a page gives null.
 */
#include "setup/wizard/StepPages.h"

#include "base/script/StepTable.h"
#include "setup/wizard/FinishPage.h"
#include "setup/wizard/LanguagePage.h"
#include "setup/wizard/LicensePage.h"
#include "setup/wizard/ProcessPage.h"
#include "setup/wizard/ProgramGroupPage.h"
#include "setup/wizard/ReadmePage.h"
#include "setup/wizard/StartPage.h"
#include "setup/wizard/TargetDirectoryPage.h"
#include "setup/wizard/UserInfoPage.h"
#include "setup/wizard/WelcomePage.h"

std::unique_ptr<DialogPage> makeStepPage(int step, SetupContext& context) {
    switch (step) {
    case StepTable::LanguagePage:
        // Each page gets the same context, through which it reads the script's variables and hands
        // its results on.
        return std::make_unique<LanguagePage>(context);
    case StepTable::WelcomePage:
        return std::make_unique<WelcomePage>(context);
    case StepTable::LicensePage:
        return std::make_unique<LicensePage>(context);
    case StepTable::ReadmePage:
        return std::make_unique<ReadmePage>(context);
    case StepTable::UserInfoPage:
        return std::make_unique<UserInfoPage>(context);
    case StepTable::TargetDirectoryPage:
        return std::make_unique<TargetDirectoryPage>(context);
    case StepTable::ProgramGroupPage:
        return std::make_unique<ProgramGroupPage>(context);
    case StepTable::StartPage:
        // "class": the name is also a GDI function.
        return std::make_unique<class StartPage>(context);
    case StepTable::ProcessPage:
        return std::make_unique<ProcessPage>(context);
    case StepTable::FinishPage:
        return std::make_unique<FinishPage>(context);
    // Any other step, including numbers outside the table, has no page.
    default:
        return nullptr;
    }
}
