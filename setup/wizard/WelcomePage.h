/*
 * Declares the greeting page, a side-picture page that overrides filling and command handling.
 */
#pragma once

#include "setup/wizard/SidePicturePage.h"

// The greeting.
class WelcomePage : public SidePicturePage {
public:
    explicit WelcomePage(SetupContext& context);

protected:
    bool onFill(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;
};
