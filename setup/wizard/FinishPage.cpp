/*
 * The last page fills two optional check boxes from the context's settings and, on Finish, writes
 * their check state back to the context before ending with MSG_NEXT.
 */
#include "setup/wizard/FinishPage.h"

#include "base/script/SetupContext.h"
#include "base/ui/DialogControl.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ResourceIds.h"

namespace {

void offerBox(const DialogControl& box, bool shown, bool ticked, const std::string& text) {
    if (!shown) {
        box.hide();
        // A hidden box is also unchecked, so that Finish reads it as not chosen.
        box.uncheck();
        return;
    }
    box.show();
    box.setText(text);
    if (ticked)
        box.check();
    else
        box.uncheck();
}

} // namespace

FinishPage::FinishPage(SetupContext& context) : SidePicturePage(context, IDD_FINISH, DialogTexts::Finish) {}

bool FinishPage::onFill(HWND window) {
    // The caption variable is looked up only when the box is shown.
    offerBox(DialogControl(window, IDC_VIEW_README), context.viewReadmeBoxShown(), context.viewReadmeBoxTicked(),
             context.viewReadmeBoxShown() ? context.getVariable("FinishCheck1") : "");
    offerBox(DialogControl(window, IDC_RUN_APPLICATION), context.runApplicationBoxShown(),
             context.runApplicationBoxTicked(),
             context.runApplicationBoxShown() ? context.getVariable("FinishCheck2") : "");
    return true;
}

bool FinishPage::onCommand(HWND window, int id, int) {
    // Every other command, Cancel included, goes unhandled, so Finish is the only way off the
    // page.
    if (id != IDC_FINISH)
        return false;
    context.setViewReadmeChosen(DialogControl(window, IDC_VIEW_README).isChecked());
    context.setRunApplicationChosen(DialogControl(window, IDC_RUN_APPLICATION).isChecked());
    EndDialog(window, MSG_NEXT);
    return true;
}
