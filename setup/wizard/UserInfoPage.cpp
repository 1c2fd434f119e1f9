#include "setup/wizard/UserInfoPage.h"

#include "base/script/SetupContext.h"
#include "base/ui/WindowPlacement.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ModalDialog.h"
#include "setup/wizard/ResourceIds.h"

UserInfoPage::UserInfoPage(HWND window, SetupContext& context)
    : SidePicturePage(window, context), text1(window, IDC_TEXT1), text2(window, IDC_TEXT2), text3(window, IDC_TEXT3),
      text4(window, IDC_TEXT4), backButton(window, IDC_BACK), nextButton(window, IDC_NEXT),
      cancelButton(window, IDCANCEL) {}

bool UserInfoPage::onInitDialog(HWND window) {
    attachSidePicture();
    setTitle(window, "UserInfoTitle");
    showText(text1, "UserInfoText1");
    showText(text2, "UserInfoText2");
    showText(text3, "UserInfoText3");
    showText(text4, "UserInfoText4");
    showText(backButton, "UserInfoBack");
    showText(nextButton, "UserInfoNext");
    showText(cancelButton, "UserInfoCancel");
    centerWindow(window);
    return true;
}

bool UserInfoPage::onCommand(HWND window, int id, int) {
    return backNextOrCancel(window, id);
}
