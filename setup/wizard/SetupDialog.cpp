#include "setup/wizard/SetupDialog.h"

#include "base/script/SetupContext.h"
#include "base/system/WideText.h"
#include "base/ui/WindowPlacement.h"

bool SetupDialog::onInit(HWND window) {
    showTexts(window);
    bool systemFocus = onFill(window);
    centerWindow(window);
    return systemFocus;
}

unsigned SetupDialog::textCodePage() const {
    return context.languageCodePage();
}

bool SetupDialog::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    result = 0;
    return message >= WM_USER && onCommand(window, LOWORD(wParam), HIWORD(wParam));
}

// An empty variable empties its control.
void SetupDialog::showTexts(HWND window) const {
    for (const DialogText& text : dialogTexts(texts)) {
        if (text.control == kDialogTitle)
            setWindowText(window, context.getVariable(text.variable));
        else if (text.control != kShownElsewhere)
            setWindowText(GetDlgItem(window, text.control), context.getVariable(text.variable));
    }
}
