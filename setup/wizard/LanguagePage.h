#pragma once

#include "setup/wizard/SidePicturePage.h"

// The choice of the language of the setup, from the offered languages.
class LanguagePage : public SidePicturePage {
public:
    LanguagePage(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    DialogControl prompt;
    DialogControl list;
    DialogControl nextButton;
    DialogControl cancelButton;
};

using LanguagePageFactory = PageFactory<LanguagePage>;
