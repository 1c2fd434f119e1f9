#pragma once

#include "setup/wizard/SidePicturePage.h"

// The last page before anything changes: sums up the installation folder and
// the program folder.
class StartPage : public SidePicturePage {
public:
    explicit StartPage(SetupContext& context);

protected:
    bool onFill(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;
};
