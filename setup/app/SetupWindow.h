#pragma once

#include <windows.h>

#include <memory>

#include "base/ui/Window.h"
#include "setup/app/BackgroundPainter.h"
#include "setup/app/ReadmeWatcher.h"
#include "setup/app/SplashWindow.h"

class SetupContext;

constexpr const char* kMainWindowClass = "Pellwick";
constexpr const char* kSplashWindowClass = "PellwickSplash";

// The painted background of the wizard and the controller of the run: every
// step is a message the window sends or posts to itself, every page a modal
// dialog whose result is the next message.
class SetupWindow : public TopLevelWindow {
public:
    // The instance holds the page templates and the pictures.
    SetupWindow(SetupContext& context, HINSTANCE instance);
    ~SetupWindow() override;

    bool onCreate() override;
    void onSize(int width, int height) override;
    void onPaint() override;
    void onCommand(int code, int, int) override;
    void onTimer() override;

private:
    void startStep();
    void nextStep();
    void previousStep();
    void pageStep(int step);
    void followLanguage();
    void showTitle();
    void finalActions();
    void runApplication();
    void endStep();

    SetupContext& context;
    HINSTANCE instance;
    SplashWindow splash;
    BackgroundPainter background;
    std::unique_ptr<ReadmeWatcher> readmeWatcher;
    bool silent;
};

// Shows the boxes of the system requirements check; false when the run must end.
bool showRequirementsBoxes(SetupContext& context);
