#pragma once

#include "setup/wizard/DialogPage.h"
#include "setup/wizard/SidePicture.h"

#include <optional>

// A wizard page with the side picture: it takes over control 1040 before the
// page fills its texts, with the picture file of CustomDlgBitmap_Pathname
// when the script names one, and gives it back when the page goes.
class SidePicturePage : public DialogPage {
public:
    using DialogPage::DialogPage;

protected:
    bool onInit(HWND window) override;
    void onDestroy(HWND window) override;
    void onDpiChanged(HWND window, int dpi) override;

private:
    std::optional<SidePicture> sidePicture;
};
