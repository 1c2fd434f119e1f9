#pragma once

#include "setup/wizard/SidePicturePage.h"

// Three edit boxes for the user's details; what is typed is not kept.
class UserInfoPage : public SidePicturePage {
public:
    UserInfoPage(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    DialogControl text1, text2, text3, text4;
    DialogControl backButton, nextButton, cancelButton;
};

using UserInfoPageFactory = PageFactory<UserInfoPage>;
