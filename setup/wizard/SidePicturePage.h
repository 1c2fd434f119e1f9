#pragma once

#include "setup/wizard/DialogPage.h"
#include "setup/wizard/SidePicture.h"

// A wizard page with the side picture: it takes over control 1040 before the
// page fills its texts and gives it back when the page goes.
class SidePicturePage : public DialogPage {
public:
    SidePicturePage(HWND window, SetupContext& context);
    void onDestroy(HWND window) override;

protected:
    // The first step of every such page's initialisation: the picture file
    // of CustomDlgBitmap_Pathname, when the script names one.
    void attachSidePicture();

    SidePicture sidePicture;
};
