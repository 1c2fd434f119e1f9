#pragma once

#include "setup/wizard/SidePicturePage.h"

// The folder of the Start menu that receives the shortcuts: typed, or taken
// from the folders the user's Programs folder has.
class ProgramGroupPage : public SidePicturePage {
public:
    ProgramGroupPage(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    void listProgramFolders();

    DialogControl text1, text2, text3;
    DialogControl group;
    DialogControl list;
    DialogControl backButton, nextButton, cancelButton;
};

using ProgramGroupPageFactory = PageFactory<ProgramGroupPage>;
