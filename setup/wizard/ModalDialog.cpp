#include "setup/wizard/ModalDialog.h"

#include <memory>

#include "setup/wizard/DialogPage.h"

#include "base/ui/CallbackFailure.h"
#include "base/ui/WindowObject.h"

namespace {

int controlIdOf(UINT message, LPARAM lParam) {
    if (message == WM_DRAWITEM)
        return static_cast<int>(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlID);
    return static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID);
}

} // namespace

int ModalDialog::run(HINSTANCE instance, HWND owner, int resourceId, DialogFactory& factory) {
    // A dialog of the wide-character functions, so that its window and its
    // controls keep every character of a text in any code page; an ANSI one
    // would pass texts through the system's code page.
    outcome = static_cast<int>(
        DialogBoxParamW(instance, MAKEINTRESOURCEW(resourceId), owner, dialogProc, reinterpret_cast<LPARAM>(&factory)));
    return outcome;
}

namespace {

INT_PTR dispatchToPage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogPage* page = attachedObject<DialogPage>(window);

    // A private message acts as the command whose identifier it carries.
    if (message >= WM_USER && page && page->onCommand(window, LOWORD(wParam), HIWORD(wParam)))
        return 1;

    switch (message) {
    case WM_INITDIALOG: {
        auto* factory = reinterpret_cast<DialogFactory*>(lParam);
        // The dialog owns its page until WM_DESTROY.
        page = factory->create(window).release();
        attachObject(window, page);
        page->useLanguageFont(window);
        return page->onInitDialog(window) ? 1 : 0;
    }
    case WM_COMMAND:
        return page && page->onCommand(window, LOWORD(wParam), HIWORD(wParam)) ? 1 : 0;
    case WM_NOTIFY:
        return page && page->onNotify(window, wParam, reinterpret_cast<NMHDR*>(lParam)) ? 1 : 0;
    case WM_TIMER:
        if (page)
            page->onTimer(window, wParam);
        return 1;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        if (!page)
            return 0;
        return SendDlgItemMessageA(window, controlIdOf(message, lParam), message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        // The control answers for its own colours.
        if (!page)
            return 0;
        return SendMessageA(reinterpret_cast<HWND>(lParam), message, wParam, lParam);
    case WM_DESTROY: {
        std::unique_ptr<DialogPage> ending(page);
        detachObject(window);
        if (ending)
            ending->onDestroy(window);
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace

INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR result = 0;
    try {
        result = dispatchToPage(window, message, wParam, lParam);
    } catch (...) {
        holdFailure(std::current_exception());
    }
    // A failure here or in a dialog run from here ends this dialog too.
    if (failureHeld() && message != WM_DESTROY && message != WM_NCDESTROY)
        EndDialog(window, -1);
    return result;
}

HINSTANCE moduleOf(HWND window) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
}
