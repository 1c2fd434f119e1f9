#pragma once

#include <memory>

#include "core/ReadmeWatcher.h"
#include "windows/BackgroundPainter.h"
#include "windows/SplashWindow.h"
#include "windows/Window.h"

class SetupContext;

// The painted background of the wizard and the controller of the run: every
// step is a message the window sends or posts to itself, every page a modal
// dialog whose result is the next message.
class SetupWindow : public TopLevelWindow {
public:
    explicit SetupWindow(SetupContext& context);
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
    void finalActions();
    void runApplication();
    void endStep();

    SetupContext& context;
    SplashWindow splash;
    BackgroundPainter background;
    std::unique_ptr<ReadmeWatcher> readmeWatcher;
    bool silent;
};
