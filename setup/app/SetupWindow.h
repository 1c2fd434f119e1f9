#pragma once

#include <windows.h>

#include "base/ui/Window.h"
#include "setup/app/BackgroundPainter.h"
#include "setup/app/SplashWindow.h"
#include "setup/app/WizardFlow.h"

class SetupContext;

constexpr const wchar_t* kMainWindowClass = L"Pellwick";
constexpr const wchar_t* kSplashWindowClass = L"PellwickSplash";

// The main window: the painted background of the wizard, the splash picture
// before it, and the window the flow of the run (WizardFlow) sends and posts
// its steps to; the messages it receives go to the flow.
class SetupWindow : public TopLevelWindow, private WizardFlow::Host {
public:
    // The instance holds the page templates and the pictures.
    SetupWindow(SetupContext& context, HINSTANCE instance);

    bool onCreate() override;
    void onSize(int width, int height) override;
    void onPaint() override;
    void onCommand(int code, int, int) override;
    void onTimer() override;
    void onDpiChanged(int dpi, const RECT& suggested) override;

private:
    HWND windowHandle() const override { return handle; }
    void showTitle() override;
    void showBackground() override;
    void followLanguage() override;
    // Draws the background anew at the window's size, as the painter is set.
    void redrawBackground();

    SetupContext& context;
    HINSTANCE instance;
    SplashWindow splash;
    BackgroundPainter background;
    bool silent;
    // Goes first, with the readme watcher it holds.
    WizardFlow flow;
};
