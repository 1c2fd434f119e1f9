#pragma once

#include <string>

#include "base/ui/DialogControl.h"
#include "setup/wizard/SidePicturePage.h"

// The last page before anything changes: sums up the installation folder and
// the program folder.
class StartPage : public SidePicturePage {
public:
    StartPage(HWND window, SetupContext& context);
    bool onInitDialog(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    DialogControl text1;
    DialogControl text2;
    DialogControl summary;
    DialogControl backButton;
    DialogControl nextButton;
    DialogControl cancelButton;
};

// "class": the name is also a GDI function.
using StartPageFactory = PageFactory<class StartPage>;
