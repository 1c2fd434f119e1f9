#pragma once

#include "setup/wizard/DialogPage.h"

// The readme, to read before the installation.
class ReadmePage : public DialogPage {
public:
    explicit ReadmePage(SetupContext& context);

protected:
    bool onFill(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;
};
