#include "wizard/StartPage.h"

#include "core/Messages.h"
#include "core/SetupContext.h"
#include "wizard/ExitSetupDialog.h"
#include "wizard/ModalDialog.h"
#include "wizard/ResourceIds.h"

std::string startSummary(const std::string& folderHeading, const std::string& folder, const std::string& groupHeading,
                         const std::string& group) {
    return folderHeading + "\r\n  " + folder + "\r\n\r\n" + groupHeading + "\r\n  " + group;
}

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
