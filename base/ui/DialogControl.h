#pragma once

#include <windows.h>

#include <string>

// A control of a dialog, by the handle of its identifier. Does not own the
// control: the dialog does.
//
// Texts go in and come out as UTF-8, through the wide-character functions,
// so that a folder the user types in any letters comes back as typed.
class DialogControl {
public:
    DialogControl(HWND dialog, int id) : control(GetDlgItem(dialog, id)) {}

    void setText(const std::string& text) const;
    int textLength() const;
    std::string text() const;
    void show() const;
    void hide() const;
    void enable() const;
    void disable() const;
    void check() const;
    void uncheck() const;
    bool isChecked() const;
    void focus() const;
    void addItem(const std::string& item) const;
    // The first item from the top that begins with the text, ignoring case;
    // no match leaves nothing selected.
    void selectItem(const std::string& prefix) const;
    // Whether an item is selected, and its text; empty when none is.
    bool hasSelection() const;
    std::string selectedText() const;

    HWND handle() const { return control; }

private:
    HWND control;
};
