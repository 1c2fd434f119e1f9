/*
 * The licence page loads the licence file into its text box and ends on Yes with MSG_NEXT, on Back
 * with MSG_BACK, and on No or Cancel only once leaving is confirmed.
 */
#include "setup/wizard/LicensePage.h"

#include "base/ui/DialogControl.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ResourceIds.h"
#include "setup/wizard/TextBoxFile.h"

LicensePage::LicensePage(SetupContext& context) : DialogPage(context, IDD_LICENSE, DialogTexts::License) {}

// The focus starts in the text, so that the keys scroll it.
bool LicensePage::onFill(HWND window) {
    DialogControl licence(window, IDC_EDIT);
    loadTextBox(context, licence, "License_Pathname");
    licence.focus();
    return false;
}

bool LicensePage::onCommand(HWND window, int id, int) {
    switch (id) {
    case IDYES:
        EndDialog(window, MSG_NEXT);
        return true;
    case IDC_BACK:
        EndDialog(window, MSG_BACK);
        return true;
    case IDNO:
    case IDCANCEL:
        // False when the user resumes, so the page stays.
        return endIfExitConfirmed(window);
    default:
        return false;
    }
}
