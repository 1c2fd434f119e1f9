/*
 * The summary page before installing: its edit shows StartEText1, AppDir, StartEText2 and
 * OutputProgramGroup, combined by startSummary, and its buttons take the shared handling.
 */
#include "setup/wizard/StartPage.h"

#include "base/script/SetupContext.h"
#include "base/ui/DialogControl.h"
#include "setup/logic/TargetFolderRules.h"
#include "setup/wizard/ResourceIds.h"

StartPage::StartPage(SetupContext& context) : SidePicturePage(context, IDD_START, DialogTexts::Start) {}

bool StartPage::onFill(HWND window) {
    DialogControl(window, IDC_EDIT)
        .setText(startSummary(context.getVariable("StartEText1"), context.getVariable("AppDir"),
                              context.getVariable("StartEText2"), context.getVariable("OutputProgramGroup")));
    return true;
}

bool StartPage::onCommand(HWND window, int id, int) {
    return backNextOrCancel(window, id);
}
