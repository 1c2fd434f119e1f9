/*
 * The language page lists each language the context names, preselects the script's default, and on
 * Next switches the context to the chosen one when it differs from that default.
 */
#include "setup/wizard/LanguagePage.h"

#include <string>

#include "base/script/SetupContext.h"
#include "base/ui/DialogControl.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ResourceIds.h"

LanguagePage::LanguagePage(SetupContext& context) : SidePicturePage(context, IDD_LANGUAGE, DialogTexts::Language) {}

bool LanguagePage::onFill(HWND window) {
    DialogControl list(window, IDC_LIST);
    std::string name;
    // Indexes run from 0 until languageName reports false.
    for (int index = 0; context.languageName(index, name); ++index)
        list.addItem(name);
    list.selectItem(context.getVariable("DefaultSetupLanguage"));
    return true;
}

bool LanguagePage::onCommand(HWND window, int id, int) {
    switch (id) {
    case IDCANCEL:
        return endIfExitConfirmed(window);
    case IDC_NEXT: {
        DialogControl list(window, IDC_LIST);
        std::string selected = list.selectedText();
        // The preselection ignores case; the switch does not, so "english"
        // in the script still loads "English".
        if (list.hasSelection() && context.getVariable("DefaultSetupLanguage") != selected)
            context.switchLanguage(selected);
        // Next ends the page with MSG_NEXT even when no item is selected, and the language then
        // stays as it was.
        EndDialog(window, MSG_NEXT);
        return true;
    }
    default:
        return false;
    }
}
