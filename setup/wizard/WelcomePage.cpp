#include "setup/wizard/WelcomePage.h"

#include "base/script/SetupContext.h"
#include "base/ui/DialogControl.h"
#include "setup/wizard/ResourceIds.h"

WelcomePage::WelcomePage(SetupContext& context) : SidePicturePage(context, IDD_WELCOME, DialogTexts::Welcome) {}

bool WelcomePage::onFill(HWND window) {
    // Without a language page there is nothing to go back to.
    if (!context.isVariableTrue("DlgLanguageDialog"))
        DialogControl(window, IDC_BACK).hide();
    return true;
}

bool WelcomePage::onCommand(HWND window, int id, int) {
    return backNextOrCancel(window, id);
}
