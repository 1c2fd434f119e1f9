#pragma once

#include <windows.h>

#include <memory>

#include "setup/app/ReadmeWatcher.h"

class SetupContext;

// The flow of a run, from the start through the wizard's pages, the
// installation and the final actions to the end. Every step is a message the
// main window sends or posts to itself and hands to step(); every page is a
// modal dialog over the window whose result is the next message.
class WizardFlow {
public:
    // The window the flow runs in, which hands it the messages.
    class Host {
    public:
        virtual HWND windowHandle() const = 0;
        // The title, in the language's code page.
        virtual void showTitle() = 0;
        // Shows the painted background, maximised.
        virtual void showBackground() = 0;
        // The language may have changed: the title and the texts follow it.
        virtual void followLanguage() = 0;

    protected:
        ~Host() = default;
    };

    // The instance holds the page templates.
    WizardFlow(SetupContext& context, HINSTANCE instance, Host& window);

    // Carries out the step the message starts; false for a message that
    // starts none.
    bool step(unsigned message);

private:
    void startStep();
    void nextStep();
    void previousStep();
    void pageStep(int step);
    void finalActions();
    void runApplication();
    void endStep();
    LRESULT send(unsigned message) const;
    void post(unsigned message) const;

    SetupContext& context;
    HINSTANCE instance;
    Host& window;
    bool silent;
    // Stopped and joined when the flow goes, before anything it could reach.
    std::unique_ptr<ReadmeWatcher> readmeWatcher;
};

// Shows the boxes of the system requirements check; false when the run must end.
bool showRequirementsBoxes(SetupContext& context);
