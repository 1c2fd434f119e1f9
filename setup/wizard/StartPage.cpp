#include "setup/wizard/StartPage.h"

#include "setup/logic/TargetFolderRules.h"

#include "base/script/SetupContext.h"
#include "base/system/WideText.h"
#include "base/ui/WindowPlacement.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ExitSetupDialog.h"
#include "setup/wizard/ModalDialog.h"
#include "setup/wizard/ResourceIds.h"

StartPage::StartPage(HWND window, SetupContext& context)
    : SidePicturePage(window, context), text1(window, IDC_TEXT1), text2(window, IDC_TEXT2), summary(window, IDC_EDIT),
      backButton(window, IDC_BACK), nextButton(window, IDC_NEXT), cancelButton(window, IDCANCEL) {}

bool StartPage::onInitDialog(HWND window) {
    attachSidePicture();
    setTitle(window, "StartTitle");
    showText(text1, "StartSText1");
    showText(text2, "StartSText2");
    showText(backButton, "StartBack");
    showText(nextButton, "StartNext");
    showText(cancelButton, "StartCancel");
    // The headings are the language's, the folders the system's: the folders
    // join the headings in the language's code page to be shown as one text.
    const unsigned language = context.languageCodePage();
    summary.setText(startSummary(context.getVariable("StartEText1"),
                                 recode(context.getVariable("AppDir"), CP_ACP, language),
                                 context.getVariable("StartEText2"),
                                 recode(context.getVariable("OutputProgramGroup"), CP_ACP, language)),
                    language);
    centerWindow(window);
    return true;
}

bool StartPage::onCommand(HWND window, int id, int) {
    return backNextOrCancel(window, id);
}
