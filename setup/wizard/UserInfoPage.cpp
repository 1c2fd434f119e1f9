/*
 * Builds the user-details page from its dialog resource and passes every command to
 * backNextOrCancel; it reads none of its boxes.
 */
#include "setup/wizard/UserInfoPage.h"

#include "setup/wizard/ResourceIds.h"

UserInfoPage::UserInfoPage(SetupContext& context) : SidePicturePage(context, IDD_USER_INFO, DialogTexts::UserInfo) {}

bool UserInfoPage::onCommand(HWND window, int id, int) {
    return backNextOrCancel(window, id);
}
