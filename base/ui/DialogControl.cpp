#include "base/ui/DialogControl.h"

#include <vector>

#include "base/system/WideText.h"

void DialogControl::setText(const std::string& text, unsigned codePage) const {
    setWindowText(control, text, codePage);
}

int DialogControl::textLength() const {
    return static_cast<int>(SendMessageA(control, WM_GETTEXTLENGTH, 0, 0));
}

std::string DialogControl::text() const {
    std::vector<char> buffer(static_cast<std::size_t>(textLength()) + 1, '\0');
    SendMessageA(control, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
}

void DialogControl::show() const {
    ShowWindow(control, SW_SHOW);
}

void DialogControl::hide() const {
    ShowWindow(control, SW_HIDE);
}

void DialogControl::enable() const {
    EnableWindow(control, TRUE);
}

void DialogControl::disable() const {
    EnableWindow(control, FALSE);
}

void DialogControl::check() const {
    SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0);
}

void DialogControl::uncheck() const {
    SendMessageA(control, BM_SETCHECK, BST_UNCHECKED, 0);
}

bool DialogControl::isChecked() const {
    return SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DialogControl::focus() const {
    SetFocus(control);
}

void DialogControl::addItem(const std::string& item, unsigned codePage) const {
    std::wstring text = widen(item, codePage);
    SendMessageW(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void DialogControl::selectItem(const std::string& prefix) const {
    SendMessageA(control, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix.c_str()));
}

bool DialogControl::hasSelection() const {
    return SendMessageA(control, LB_GETCURSEL, 0, 0) != LB_ERR;
}

std::string DialogControl::selectedText() const {
    LRESULT index = SendMessageA(control, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return "";
    LRESULT length = SendMessageA(control, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR)
        return "";
    std::vector<char> item(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(control, LB_GETTEXT, index, reinterpret_cast<LPARAM>(item.data()));
    return item.data();
}
