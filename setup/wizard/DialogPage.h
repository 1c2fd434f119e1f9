#pragma once

#include <windows.h>

#include <memory>

#include "base/ui/DialogControl.h"
#include "base/ui/Gdi.h"

class SetupContext;

// The object behind one run of a dialog: made when the dialog window is
// created, destroyed with it. A page hands its results on only through the
// context.
class DialogPage {
public:
    explicit DialogPage(SetupContext& context) : context(context) {}
    virtual ~DialogPage() = default;
    DialogPage(const DialogPage&) = delete;
    DialogPage& operator=(const DialogPage&) = delete;

    // Fills the controls. True lets the system focus the first tab stop;
    // false means the page has set the focus itself.
    virtual bool onInitDialog(HWND window) = 0;
    // True when the command was handled.
    virtual bool onCommand(HWND window, int id, int code) = 0;
    virtual bool onNotify(HWND, WPARAM, NMHDR*) { return false; }
    virtual void onDestroy(HWND) {}
    virtual void onTimer(HWND, UINT_PTR) {}

    // Gives the controls a font with the letters of the language's code
    // page, before the texts are set; nothing for the system's code page.
    void useLanguageFont(HWND window);

protected:
    // Sets the dialog's title from a variable, blank when the variable is.
    void setTitle(HWND window, const char* variable);
    // Sets a control's text from a variable, blank when the variable is: a
    // text of the language file, in the language's code page.
    void showText(const DialogControl& control, const char* variable);
    // The same for a value of the system or the user (a folder), which is
    // in the system's code page whatever the language.
    void showValue(const DialogControl& control, const char* variable);
    // Cancel, Esc and the close box: asks, and ends the dialog with MSG_END
    // when the user confirms; false (not handled) when the page stays.
    bool endIfExitConfirmed(HWND window);
    // The buttons most pages share: Back ends with MSG_BACK, Next with
    // MSG_NEXT, Cancel asks first. False for any other command.
    bool backNextOrCancel(HWND window, int id);

    SetupContext& context;

private:
    // Goes with the page at the dialog's WM_DESTROY; its controls, destroyed
    // right after, paint no more.
    Font languageFont;
};

// Makes the page object of one kind of dialog when its window is created.
class DialogFactory {
public:
    explicit DialogFactory(SetupContext& context) : context(context) {}
    virtual ~DialogFactory() = default;
    virtual std::unique_ptr<DialogPage> create(HWND window) = 0;

protected:
    SetupContext& context;
};

// The factory of a page class whose constructor takes the window and the
// context.
template <class Page> class PageFactory : public DialogFactory {
public:
    using DialogFactory::DialogFactory;
    std::unique_ptr<DialogPage> create(HWND window) override { return std::make_unique<Page>(window, context); }
};
