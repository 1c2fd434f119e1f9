#include "setup/wizard/SidePicturePage.h"

#include "base/script/SetupContext.h"
#include "setup/wizard/ResourceIds.h"

bool SidePicturePage::onInit(HWND window) {
    sidePicture.emplace(GetDlgItem(window, IDC_SIDE_PICTURE));
    sidePicture->attach();
    sidePicture->setPath(context.getVariable("CustomDlgBitmap_Pathname"));
    return DialogPage::onInit(window);
}

void SidePicturePage::onDestroy(HWND) {
    if (sidePicture)
        sidePicture->detach();
}

// The dialog manager has given the control the size of its frame at the new
// resolution; the picture is drawn for it.
void SidePicturePage::onDpiChanged(HWND window, int dpi) {
    DialogPage::onDpiChanged(window, dpi);
    InvalidateRect(GetDlgItem(window, IDC_SIDE_PICTURE), nullptr, FALSE);
}
