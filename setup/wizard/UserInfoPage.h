#pragma once

#include "setup/wizard/SidePicturePage.h"

// Three edit boxes for the user's details; what is typed is not kept.
class UserInfoPage : public SidePicturePage {
public:
    explicit UserInfoPage(SetupContext& context);

protected:
    bool onCommand(HWND window, int id, int code) override;
};
