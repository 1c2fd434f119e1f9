#pragma once

#include "base/script/DialogTexts.h"
#include "base/ui/Gdi.h"
#include "base/ui/ModalDialog.h"

#include <vector>

class SetupContext;

// A dialog of the setup from one of its templates: a wizard page, or one of
// the questions asked over the pages. Its title and the texts of its
// controls are the language's, in the language's code page, as the group of
// dialog texts gives them; it hands its results on only through the context.
class SetupDialog : public ModalDialog {
public:
    SetupDialog(SetupContext& context, int templateId, DialogTexts texts)
        : context(context), templateId(templateId), texts(texts) {}

    // Shows the dialog over the owner from the module's templates; the code it
    // was ended with (a message of WizardMessages.h), or 0 or -1 when it could
    // not be made. Throws what a handler threw.
    int show(HINSTANCE instance, HWND owner) { return static_cast<int>(run(instance, owner, templateId)); }

    int dialogTemplate() const { return templateId; }

protected:
    // The title and the texts, the icons at the dialog's resolution, then the
    // dialog's own filling (onFill), then the dialog is centred; returns what
    // onFill returns.
    bool onInit(HWND window) override;
    // The icons are drawn anew for the resolution.
    void onDpiChanged(HWND window, int dpi) override;
    // What the dialog shows besides its texts; false when it has set the
    // focus itself.
    virtual bool onFill(HWND) { return true; }
    unsigned textCodePage() const override;
    // A private message (from WM_USER up) acts as the command whose
    // identifier and code it carries in its first parameter, so that a page
    // can be driven as its buttons would drive it.
    bool onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    SetupContext& context;

private:
    void showTexts(HWND window) const;
    // Gives every icon control of the template the program's icon drawn at
    // the size the resolution asks for, rather than one the control would
    // stretch.
    void fitIcons(HWND window, int dpi);

    int templateId;
    DialogTexts texts;
    // The icons the controls show, for as long as the dialog lives.
    std::vector<Icon> icons;
};
