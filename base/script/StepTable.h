#pragma once

#include <array>

// The steps of the wizard in the order Next and Back walk them, and which of
// them take part in this run.
class StepTable {
public:
    enum Step {
        LanguagePage = 0,
        WelcomePage,
        LicensePage,
        ReadmePage,
        UserInfoPage,
        TargetDirectoryPage,
        ProgramGroupPage,
        StartPage,
        ProcessPage,
        FinishPage,
        FinalActions,
        StepCount
    };
    static constexpr int kNone = -1;

    struct PageSwitches {
        std::array<bool, StartPage + 1> pages{}; // language page to start page
        bool finishPage = false;
    };

    // The progress page and the final actions always take part; a silent run
    // has no other step.
    void fill(const PageSwitches& switches, bool silent);

    bool isEnabled(int step) const { return step >= 0 && step < StepCount && enabled[step]; }
    int firstStep() const { return first; }
    int currentStep() const { return current; }
    void setCurrentStep(int step) { current = step; }
    // The nearest enabled step after or before the current one, or kNone.
    int nextStep() const;
    int previousStep() const;

private:
    std::array<bool, StepCount> enabled{};
    int first = ProcessPage;
    int current = ProcessPage;
};
