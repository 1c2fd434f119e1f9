/*
 * Wraps one control handle with helpers that send it messages through the wide-character
 * functions, widening UTF-8 on the way in and narrowing on the way out. Edit, button and list box
 * messages are sent alike to the one handle, so a caller must pick the helpers that fit the kind
 * of control it holds.
 */
#include "base/ui/DialogControl.h"

#include <vector>

#include "base/system/WideText.h"

void DialogControl::setText(const std::string& text) const {
    setWindowText(control, text);
}

int DialogControl::textLength() const {
    return static_cast<int>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
}

std::string DialogControl::text() const {
    return windowText(control);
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
    SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
}

void DialogControl::uncheck() const {
    SendMessageW(control, BM_SETCHECK, BST_UNCHECKED, 0);
}

bool DialogControl::isChecked() const {
    return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DialogControl::focus() const {
    SetFocus(control);
}

void DialogControl::addItem(const std::string& item) const {
    // Kept in a local so that its buffer stays alive for the whole synchronous send.
    std::wstring text = widen(item);
    SendMessageW(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void DialogControl::selectItem(const std::string& prefix) const {
    const std::wstring text = widen(prefix);
    // A start index of -1 searches the whole list from the top.
    SendMessageW(control, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
}

bool DialogControl::hasSelection() const {
    return SendMessageW(control, LB_GETCURSEL, 0, 0) != LB_ERR;
}

std::string DialogControl::selectedText() const {
    LRESULT index = SendMessageW(control, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return "";
    LRESULT length = SendMessageW(control, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR)
        return "";
    // One wide character more than LB_GETTEXTLEN reports leaves room for the terminator that
    // LB_GETTEXT writes.
    std::vector<wchar_t> item(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(control, LB_GETTEXT, index, reinterpret_cast<LPARAM>(item.data()));
    return narrow(item.data());
}
