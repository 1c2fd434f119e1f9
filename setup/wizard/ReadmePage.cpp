/*
 * The readme page fills its edit from the file named by Readme_Pathname and leaves Back, Next and
 * Cancel to the shared handling.
 */
#include "setup/wizard/ReadmePage.h"

#include "base/ui/DialogControl.h"
#include "setup/wizard/ResourceIds.h"
#include "setup/wizard/TextBoxFile.h"

ReadmePage::ReadmePage(SetupContext& context) : DialogPage(context, IDD_README, DialogTexts::Readme) {}

bool ReadmePage::onFill(HWND window) {
    loadTextBox(context, DialogControl(window, IDC_EDIT), "Readme_Pathname");
    return true;
}

bool ReadmePage::onCommand(HWND window, int id, int) {
    return backNextOrCancel(window, id);
}
