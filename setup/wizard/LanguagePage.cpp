#include "setup/wizard/LanguagePage.h"

#include <string>

#include "base/script/SetupContext.h"
#include "base/ui/WindowPlacement.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ModalDialog.h"
#include "setup/wizard/ResourceIds.h"

LanguagePage::LanguagePage(HWND window, SetupContext& context)
    : SidePicturePage(window, context), prompt(window, IDC_TEXT1), list(window, IDC_LIST), nextButton(window, IDC_NEXT),
      cancelButton(window, IDCANCEL) {}

bool LanguagePage::onInitDialog(HWND window) {
    attachSidePicture();
    setTitle(window, "LanguageTitle");
    showText(prompt, "LanguageText1");
    showText(nextButton, "LanguageNext");
    showText(cancelButton, "LanguageCancel");
    std::string name;
    for (int index = 0; context.languageName(index, name); ++index)
        list.addItem(name);
    list.selectItem(context.getVariable("DefaultSetupLanguage"));
    centerWindow(window);
    return true;
}

bool LanguagePage::onCommand(HWND window, int id, int) {
    switch (id) {
    case IDCANCEL:
        return endIfExitConfirmed(window);
    case IDC_NEXT: {
        std::string selected = list.selectedText();
        // The preselection ignores case; the switch does not, so "english"
        // in the script still loads "English".
        if (list.hasSelection() && context.getVariable("DefaultSetupLanguage") != selected)
            context.switchLanguage(selected);
        EndDialog(window, MSG_NEXT);
        return true;
    }
    default:
        return false;
    }
}
