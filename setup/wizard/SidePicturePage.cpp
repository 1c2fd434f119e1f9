#include "setup/wizard/SidePicturePage.h"

#include "base/script/SetupContext.h"
#include "setup/wizard/ResourceIds.h"

SidePicturePage::SidePicturePage(HWND window, SetupContext& context)
    : DialogPage(context), sidePicture(GetDlgItem(window, IDC_SIDE_PICTURE)) {}

void SidePicturePage::attachSidePicture() {
    sidePicture.attach();
    sidePicture.setPath(context.getVariable("CustomDlgBitmap_Pathname"));
}

void SidePicturePage::onDestroy(HWND) {
    sidePicture.detach();
}
