#pragma once

#include "setup/wizard/SidePicturePage.h"

// The last page: offers to view the readme and to start the application.
// Only Finish leaves it; Esc and the close box do nothing.
class FinishPage : public SidePicturePage {
public:
    FinishPage(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    DialogControl text1, text2;
    DialogControl viewReadme, runApplication;
    DialogControl backButton, finishButton;
};

using FinishPageFactory = PageFactory<FinishPage>;
