#include "setup/wizard/StartPage.h"

#include "base/script/SetupContext.h"
#include "base/system/WideText.h"
#include "base/ui/DialogControl.h"
#include "setup/logic/TargetFolderRules.h"
#include "setup/wizard/ResourceIds.h"

StartPage::StartPage(SetupContext& context) : SidePicturePage(context, IDD_START, DialogTexts::Start) {}

bool StartPage::onFill(HWND window) {
    // The headings are the language's, the folders the system's: the folders
    // join the headings in the language's code page to be shown as one text.
    const unsigned language = context.languageCodePage();
    DialogControl(window, IDC_EDIT)
        .setText(startSummary(context.getVariable("StartEText1"),
                              recode(context.getVariable("AppDir"), CP_ACP, language),
                              context.getVariable("StartEText2"),
                              recode(context.getVariable("OutputProgramGroup"), CP_ACP, language)),
                 language);
    return true;
}

bool StartPage::onCommand(HWND window, int id, int) {
    return backNextOrCancel(window, id);
}
