#pragma once

#include "setup/wizard/SidePicturePage.h"

// The last page: offers to view the readme and to start the application.
// Only Finish leaves it; Esc and the close box do nothing.
class FinishPage : public SidePicturePage {
public:
    explicit FinishPage(SetupContext& context);

protected:
    bool onFill(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;
};
