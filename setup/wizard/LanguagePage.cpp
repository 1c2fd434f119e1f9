#include "wizard/LanguagePage.h"

#include <string>

#include "core/Messages.h"
#include "core/SetupContext.h"
#include "wizard/ModalDialog.h"
#include "wizard/ResourceIds.h"

namespace {

constexpr std::size_t kNameBuffer = 512;

} // namespace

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
        char selected[kNameBuffer];
        list.selectedText(selected, sizeof selected);
        // The preselection ignores case; the switch does not, so "english"
        // in the script still loads "English".
        if (SendMessageA(list.handle(), LB_GETCURSEL, 0, 0) != LB_ERR &&
            context.getVariable("DefaultSetupLanguage") != selected)
            context.switchLanguage(selected);
        EndDialog(window, MSG_NEXT);
        return true;
    }
    default:
        return false;
    }
}
