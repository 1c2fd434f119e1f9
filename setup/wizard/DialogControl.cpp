/*
 * Thin wrappers that drive one control handle through window messages: text, visibility, enabling,
 * check state, focus and list items. Each call acts on the control at once; none keeps state apart
 * from the text buffer that every control shares.
 */
#include "wizard/DialogControl.h"

#include <vector>

namespace {

constexpr int kTextBufferSize = 512;
// One buffer for every DialogControl: the pointer text() returns stays valid only until the next
// text() call on any control.
char sharedText[kTextBufferSize];

} // namespace

void DialogControl::setText(const std::string& text) const {
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int DialogControl::textLength() const {
    return static_cast<int>(SendMessageA(control, WM_GETTEXTLENGTH, 0, 0));
}

const char* DialogControl::text() const {
    // Cleared first so that a control which copies nothing still yields an empty string;
    // WM_GETTEXT then copies at most 511 characters plus the NUL.
    sharedText[0] = '\0';
    SendMessageA(control, WM_GETTEXT, kTextBufferSize, reinterpret_cast<LPARAM>(sharedText));
    return sharedText;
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

// An indeterminate box counts as unchecked.
bool DialogControl::isChecked() const {
    return SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DialogControl::focus() const {
    SetFocus(control);
}

void DialogControl::addItem(const std::string& item) const {
    SendMessageA(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void DialogControl::selectItem(const std::string& prefix) const {
    // A start of -1 searches the whole list; the first item that begins with the prefix, in any
    // case, is selected, and the selection stays as it was when none matches.
    SendMessageA(control, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix.c_str()));
}

void DialogControl::selectedText(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    buffer[0] = '\0';
    LRESULT index = SendMessageA(control, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return;
    // The item is read whole first, so a long one is cut, never written past
    // the caller's buffer.
    LRESULT length = SendMessageA(control, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR)
        return;
    std::vector<char> item(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(control, LB_GETTEXT, index, reinterpret_cast<LPARAM>(item.data()));
    std::string text(item.data());
    // Example: size 4 and item "English": the three characters "Eng" are copied and buffer[3] gets
    // the NUL.
    text.copy(buffer, size - 1);
    buffer[text.size() < size - 1 ? text.size() : size - 1] = '\0';
}
