#include "base/ui/ModalDialog.h"

#include "base/display/DpiScaling.h"
#include "base/ui/CallbackFailure.h"
#include "base/ui/DialogFont.h"
#include "base/ui/WindowDpi.h"
#include "base/ui/WindowObject.h"

namespace {

int controlIdOf(UINT message, LPARAM lParam) {
    if (message == WM_DRAWITEM)
        return static_cast<int>(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlID);
    return static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID);
}

} // namespace

INT_PTR ModalDialog::run(HINSTANCE instance, HWND owner, int templateId) {
    INT_PTR result =
        DialogBoxParamW(instance, MAKEINTRESOURCEW(templateId), owner, procedure, reinterpret_cast<LPARAM>(this));
    rethrowHeldFailure();
    return result;
}

INT_PTR CALLBACK ModalDialog::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        attachObject(window, reinterpret_cast<ModalDialog*>(lParam));
    ModalDialog* dialog = attachedObject<ModalDialog>(window);
    if (!dialog)
        return FALSE;
    INT_PTR result = FALSE;
    try {
        result = dialog->dispatch(window, message, wParam, lParam);
    } catch (...) {
        holdFailure(std::current_exception());
    }
    if (message == WM_NCDESTROY) {
        detachObject(window);
    } else if (failureHeld() && message != WM_DESTROY) {
        // A failure here, or in a dialog run from here, ends this dialog too;
        // run throws it once the dialog has ended.
        EndDialog(window, -1);
    }
    return result;
}

INT_PTR ModalDialog::dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR result = 0;
    switch (message) {
    case WM_INITDIALOG:
        useLanguageFont(window);
        return onInit(window) ? TRUE : FALSE;
    case WM_COMMAND:
        return onCommand(window, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_TIMER:
        onTimer(window, wParam);
        return TRUE;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // Owner-drawn controls draw themselves.
        return SendDlgItemMessageW(window, controlIdOf(message, lParam), message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        // The control answers for its own colours.
        return SendMessageW(reinterpret_cast<HWND>(lParam), message, wParam, lParam);
    case WM_DESTROY:
        onDestroy(window);
        return FALSE;
    case kDpiChangedMessage:
        followDpi(window, dpiOfDpiChange(wParam));
        // Not handled: the dialog manager scales the dialog and its controls.
        return FALSE;
    default:
        break;
    }
    if (onMessage(window, message, wParam, lParam, result)) {
        SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
        return TRUE;
    }
    return FALSE;
}

void ModalDialog::useLanguageFont(HWND window) {
    languageFont = languageDialogFont(window, textCodePage());
    if (!languageFont || !GetObjectW(languageFont.get(), sizeof languageFontRecord, &languageFontRecord))
        return;
    languageFontDpi = windowDpi(window);
    useDialogFont(window, languageFont.get());
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        keepOwnFontOnDpiChange(child);
}

// Scaled from the font as it was first made, so that moving back and forth
// between screens gathers no rounding.
void ModalDialog::followDpi(HWND window, int dpi) {
    if (languageFont) {
        LOGFONTW record = languageFontRecord;
        record.lfHeight = scaleBetweenDpi(record.lfHeight, languageFontDpi, dpi);
        record.lfWidth = scaleBetweenDpi(record.lfWidth, languageFontDpi, dpi);
        if (Font scaled{CreateFontIndirectW(&record)}) {
            useDialogFont(window, scaled.get());
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            // The controls have let go of the old font.
            languageFont = std::move(scaled);
        }
    }
    onDpiChanged(window, dpi);
}

HINSTANCE moduleOf(HWND window) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
}
