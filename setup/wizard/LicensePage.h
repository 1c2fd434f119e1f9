#pragma once

#include "setup/wizard/DialogPage.h"

// The licence to accept: Yes goes on, No asks whether to leave.
class LicensePage : public DialogPage {
public:
    explicit LicensePage(SetupContext& context);

protected:
    bool onFill(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;
};
