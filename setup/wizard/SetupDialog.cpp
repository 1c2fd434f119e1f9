#include "setup/wizard/SetupDialog.h"

#include "base/display/DpiScaling.h"
#include "base/script/SetupContext.h"
#include "base/system/WideText.h"
#include "base/ui/WindowDpi.h"
#include "base/ui/WindowPlacement.h"
#include "setup/wizard/ResourceIds.h"

namespace {

// The size of a large icon at 96 DPI, SM_CXICON there.
constexpr int kIconSize = 32;

} // namespace

bool SetupDialog::onInit(HWND window) {
    showTexts(window);
    fitIcons(window, windowDpi(window));
    bool systemFocus = onFill(window);
    centerWindow(window);
    return systemFocus;
}

void SetupDialog::onDpiChanged(HWND window, int dpi) {
    fitIcons(window, dpi);
}

// The control loads its icon at the size of the system's resolution, which a
// dialog on a screen of another resolution does not have.
void SetupDialog::fitIcons(HWND window, int dpi) {
    const int size = scaleForDpi(kIconSize, dpi);
    std::vector<Icon> fitted;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON || !SendMessageW(child, STM_GETICON, 0, 0))
            continue;
        Icon icon(static_cast<HICON>(
            LoadImageW(moduleOf(window), MAKEINTRESOURCEW(IDI_SETUP), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
        if (!icon)
            continue;
        SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
        fitted.push_back(std::move(icon));
    }
    // The controls have let go of the icons before.
    icons = std::move(fitted);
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
