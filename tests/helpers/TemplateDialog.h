#pragma once

#include <windows.h>

#include <string>

// A dialog made hidden in this process from a template of a program's
// resources, as the program's own dialog manager makes it at the resolution
// of this process: the same font and the same places of the controls. Its
// font is what a test measures the program's texts in.
class TemplateDialog {
public:
    TemplateDialog(const std::string& programPath, int templateId);
    ~TemplateDialog();
    TemplateDialog(const TemplateDialog&) = delete;
    TemplateDialog& operator=(const TemplateDialog&) = delete;

    HWND get() const { return dialog; }
    HFONT font() const;
    SIZE clientSize() const;
    // The rectangle of a control in the dialog's client area.
    RECT controlRect(int id) const;

private:
    HMODULE module = nullptr;
    HWND dialog = nullptr;
};

// The size of a window's client area.
SIZE clientSizeOf(HWND window);
// A window's rectangle in the client area of its parent.
RECT rectInParent(HWND window);
