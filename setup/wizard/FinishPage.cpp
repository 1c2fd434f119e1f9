#include "setup/wizard/FinishPage.h"

#include "base/script/SetupContext.h"
#include "base/ui/WindowPlacement.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ModalDialog.h"
#include "setup/wizard/ResourceIds.h"

namespace {

void offerBox(const DialogControl& box, bool shown, bool ticked, const std::string& text, unsigned codePage) {
    if (!shown) {
        box.hide();
        box.uncheck();
        return;
    }
    box.show();
    box.setText(text, codePage);
    if (ticked)
        box.check();
    else
        box.uncheck();
}

} // namespace

FinishPage::FinishPage(HWND window, SetupContext& context)
    : SidePicturePage(window, context), text1(window, IDC_TEXT1), text2(window, IDC_TEXT2),
      viewReadme(window, IDC_VIEW_README), runApplication(window, IDC_RUN_APPLICATION), backButton(window, IDC_BACK),
      finishButton(window, IDC_FINISH) {}

bool FinishPage::onInitDialog(HWND window) {
    attachSidePicture();
    setTitle(window, "FinishTitle");
    showText(text1, "FinishText1");
    showText(text2, "FinishText2");
    showText(backButton, "FinishBack");
    showText(finishButton, "FinishFinish");
    offerBox(viewReadme, context.viewReadmeBoxShown(), context.viewReadmeBoxTicked(),
             context.viewReadmeBoxShown() ? context.getVariable("FinishCheck1") : "", context.languageCodePage());
    offerBox(runApplication, context.runApplicationBoxShown(), context.runApplicationBoxTicked(),
             context.runApplicationBoxShown() ? context.getVariable("FinishCheck2") : "", context.languageCodePage());
    centerWindow(window);
    return true;
}

bool FinishPage::onCommand(HWND window, int id, int) {
    if (id != IDC_FINISH)
        return false;
    context.setViewReadmeChosen(viewReadme.isChecked());
    context.setRunApplicationChosen(runApplication.isChecked());
    EndDialog(window, MSG_NEXT);
    return true;
}
