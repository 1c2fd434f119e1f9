#include "wizard/StartPage.h"

#include "logic/FolderText.h"

#include "logic/Messages.h"
#include "logic/SetupContext.h"
#include "wizard/ExitSetupDialog.h"
#include "wizard/ModalDialog.h"
#include "wizard/ResourceIds.h"

StartPage::StartPage(HWND window, SetupContext& context)
    : SidePicturePage(window, context), text1(window, IDC_TEXT1), text2(window, IDC_TEXT2), summary(window, IDC_EDIT),
      backButton(window, IDC_BACK), nextButton(window, IDC_NEXT), cancelButton(window, IDCANCEL) {}

bool StartPage::onInitDialog(HWND window) {
    attachSidePicture();
    setTitle(window, "StartTitle");
    text1.setText(context.getVariable("StartSText1"));
    text2.setText(context.getVariable("StartSText2"));
    backButton.setText(context.getVariable("StartBack"));
    nextButton.setText(context.getVariable("StartNext"));
    cancelButton.setText(context.getVariable("StartCancel"));
    summary.setText(startSummary(context.getVariable("StartEText1"), context.getVariable("AppDir"),
                                 context.getVariable("StartEText2"), context.getVariable("OutputProgramGroup")));
    centerWindow(window);
    return true;
}

bool StartPage::onCommand(HWND window, int id, int) {
    return backNextOrCancel(window, id);
}
