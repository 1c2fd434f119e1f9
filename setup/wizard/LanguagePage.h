#pragma once

#include "setup/wizard/SidePicturePage.h"

// The choice of the language of the setup, from the offered languages.
class LanguagePage : public SidePicturePage {
public:
    explicit LanguagePage(SetupContext& context);

protected:
    bool onFill(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;
};
