/*
 * Loads a program's resources as data only and creates one of its dialog templates in this
 * process, with a procedure that does nothing. Tests can then read the font and control rectangles
 * that the dialog manager produced. The free functions give the client size and the
 * parent-relative rectangle of any window.
 */
#include "helpers/TemplateDialog.h"

#include "base/system/WideText.h"

#include <stdexcept>

namespace {

INT_PTR CALLBACK quietProcedure(HWND, UINT message, WPARAM, LPARAM) {
    // Returns TRUE only for WM_INITDIALOG; every other message gets the dialog manager's default
    // handling.
    return message == WM_INITDIALOG;
}

} // namespace

TemplateDialog::TemplateDialog(const std::string& programPath, int templateId)
    : module(LoadLibraryExW(widen(programPath).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
    if (!module)
        throw std::runtime_error("cannot read the resources of " + programPath);
    dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(templateId), nullptr, quietProcedure, 0);
    if (!dialog) {
        // A constructor that throws gets no destructor call, so the module is freed here.
        FreeLibrary(module);
        throw std::runtime_error("no template " + std::to_string(templateId) + " in " + programPath);
    }
}

TemplateDialog::~TemplateDialog() {
    DestroyWindow(dialog);
    FreeLibrary(module);
}

HFONT TemplateDialog::font() const {
    return reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
}

SIZE TemplateDialog::clientSize() const {
    return clientSizeOf(dialog);
}

RECT TemplateDialog::controlRect(int id) const {
    return rectInParent(GetDlgItem(dialog, id));
}

SIZE clientSizeOf(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    // GetClientRect always gives left and top as 0, so right and bottom are the size.
    return {client.right, client.bottom};
}

RECT rectInParent(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    // The RECT is treated as two POINTs, mapping both corners from screen coordinates into the
    // parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
