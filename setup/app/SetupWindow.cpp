#include "setup/app/SetupWindow.h"

#include "base/script/SetupContext.h"
#include "base/system/WideText.h"
#include "base/ui/Gdi.h"
#include "base/ui/WindowClass.h"
#include "base/ui/WindowDpi.h"
#include "setup/logic/WizardMessages.h"

namespace {

constexpr UINT kSplashMilliseconds = 2000;

} // namespace

SetupWindow::SetupWindow(SetupContext& context, HINSTANCE instance)
    : context(context), instance(instance), background(context.variableStore()), silent(context.isSilent()),
      flow(context, instance, *this) {
    background.setCodePage(context.languageCodePage());
}

bool SetupWindow::onCreate() {
    background.setDpi(windowDpi(handle));
    if (silent || !context.isVariableTrue("DlgSplashWindow")) {
        postMessage(MSG_START, 0, 0);
        return true;
    }
    WindowClass(CS_HREDRAW | CS_VREDRAW, kSplashWindowClass, LoadCursor(nullptr, IDC_ARROW),
                reinterpret_cast<HBRUSH>(1), instance, nullptr, nullptr)
        .registerClass();
    if (!splash.create(kSplashWindowClass, handle, instance, context.getVariable("SplWBitmap_Pathname"))) {
        postMessage(MSG_START, 0, 0);
        return true;
    }
    splash.show(SW_SHOW);
    setTimer(kSplashMilliseconds);
    return true;
}

void SetupWindow::onSize(int width, int height) {
    WindowDC dc(handle);
    background.resize(dc.dc(), width, height);
}

void SetupWindow::onPaint() {
    PaintContext paint(handle);
    background.paint(paint.dc());
}

void SetupWindow::onTimer() {
    killTimer();
    postMessage(MSG_START, 0, 0);
    splash.hide();
}

// The fonts and margins of the background follow the resolution; the
// window's new size alone would not bring a new drawing when it stays the
// same in pixels.
void SetupWindow::onDpiChanged(int dpi, const RECT& suggested) {
    background.setDpi(dpi);
    TopLevelWindow::onDpiChanged(dpi, suggested);
    redrawBackground();
}

void SetupWindow::onCommand(int code, int, int) {
    flow.step(static_cast<unsigned>(code));
}

// The title is a text of the script, shown in the language's code page. The
// window's own procedure is an ANSI one, which would pass a wide text through
// the system's code page: the default procedure takes it as it is.
void SetupWindow::showTitle() {
    std::wstring title = widen(context.getVariable("SWWindowTitle"));
    DefWindowProcW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
}

void SetupWindow::showBackground() {
    show(SW_SHOWMAXIMIZED);
    update();
}

// The language page may have switched to a language of another code page:
// the background's texts are drawn again in it.
void SetupWindow::followLanguage() {
    const unsigned codePage = context.languageCodePage();
    if (codePage == background.textCodePage())
        return;
    background.setCodePage(codePage);
    showTitle();
    redrawBackground();
}

void SetupWindow::redrawBackground() {
    RECT client = {};
    GetClientRect(handle, &client);
    {
        WindowDC dc(handle);
        background.resize(dc.dc(), client.right, client.bottom);
    }
    InvalidateRect(handle, nullptr, FALSE);
}
