/*
 * Runs a modal dialog whose procedure finds its object in the window's user data, attached on
 * WM_INITDIALOG from the parameter DialogBoxParamW passes. Each message goes through dispatch to
 * the subclass's handlers inside a try block. An exception is held and ends the dialog with -1,
 * and run throws it again once DialogBoxParamW has returned.
 */
#include "base/ui/UninstallDialog.h"

#include "base/ui/CallbackFailure.h"
#include "base/ui/DialogFont.h"
#include "base/ui/WindowObject.h"

INT_PTR UninstallDialog::run(HINSTANCE instance, HWND owner, int templateId) {
    // Wide-character windows keep every character of texts in any code page.
    INT_PTR result =
        DialogBoxParamW(instance, MAKEINTRESOURCEW(templateId), owner, procedure, reinterpret_cast<LPARAM>(this));
    rethrowHeldFailure();
    return result;
}

INT_PTR CALLBACK UninstallDialog::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Messages that arrive before WM_INITDIALOG find no object yet and return FALSE.
        attachObject(window, reinterpret_cast<UninstallDialog*>(lParam));
    }
    UninstallDialog* dialog = attachedObject<UninstallDialog>(window);
    if (!dialog) {
        return FALSE;
    }
    INT_PTR result = FALSE;
    try {
        result = dialog->dispatch(window, message, wParam, lParam);
    } catch (...) {
        holdFailure(std::current_exception());
    }
    // WM_NCDESTROY is the window's last message, so detaching there keeps the object reachable for
    // all the others; during WM_DESTROY the dialog is already ending, so EndDialog is not called
    // then.
    if (message == WM_NCDESTROY) {
        detachObject(window);
    } else if (failureHeld() && message != WM_DESTROY) {
        // A failure ends the dialog; run throws it.
        EndDialog(window, -1);
    }
    return result;
}

INT_PTR UninstallDialog::dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        languageFont = languageDialogFont(window, textCodePage());
        useDialogFont(window, languageFont.get());
        onInit(window);
        return TRUE;
    }
    if (message == WM_COMMAND && onCommand(window, LOWORD(wParam))) {
        return TRUE;
    }
    INT_PTR result = FALSE;
    if (onMessage(window, message, wParam, lParam, result)) {
        // DWLP_MSGRESULT carries a handled message's result, which a dialog procedure cannot
        // return itself; TRUE tells the dialog manager to use it.
        SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
        return TRUE;
    }
    return FALSE;
}
