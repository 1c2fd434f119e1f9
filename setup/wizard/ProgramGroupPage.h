#pragma once

#include "setup/wizard/SidePicturePage.h"

class DialogControl;

// The folder of the Start menu that receives the shortcuts: typed, or taken
// from the folders the user's Programs folder has.
class ProgramGroupPage : public SidePicturePage {
public:
    explicit ProgramGroupPage(SetupContext& context);

protected:
    bool onFill(HWND window) override;
    bool onCommand(HWND window, int id, int code) override;

private:
    void listProgramFolders(const DialogControl& list);
};
