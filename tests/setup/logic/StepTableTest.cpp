/*
 * Tests StepTable, which puts the wizard's steps in order, through fill, firstStep,
 * setCurrentStep, nextStep and previousStep. It also tests stepMessage, which turns a step into
 * the message the wizard acts on. walkForward replays Next from the first step until kNone and
 * records each step's message, so one vector shows which pages a set of switches keeps and in what
 * order.
 */
#include "base/script/StepTable.h"
#include "setup/logic/WizardMessages.h"
#include "setup/logic/WizardSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Messages = std::vector<unsigned>;

// Every page and the finish page are switched on, which gives the longest walk.
StepTable::PageSwitches allPages() {
    StepTable::PageSwitches switches;
    switches.pages.fill(true);
    switches.finishPage = true;
    return switches;
}

// The page messages that Next walks from the first step to the end.
Messages walkForward(StepTable table) {
    // The table comes in by value, so moving its current step leaves the caller's table unchanged.
    Messages messages;
    int step = table.firstStep();
    while (step != StepTable::kNone) {
        messages.push_back(stepMessage(step));
        // nextStep is asked from the current step, so each step is made current before moving on.
        table.setCurrentStep(step);
        step = table.nextStep();
    }
    // kNone's message is recorded too, so every walk ends in the end message; 1026 in these walks
    // and MSG_END, as 241 shows.
    messages.push_back(stepMessage(step));
    return messages;
}

} // namespace

TEST(StepTable, AllPagesInStepOrder) {
    StepTable table;
    table.fill(allPages(), false);
    EXPECT_EQ(table.firstStep(), StepTable::LanguagePage);
    EXPECT_EQ(table.currentStep(), StepTable::LanguagePage);
    // Twelve messages: ten steps from the language page (1030) on, then 1041, then the end.
    EXPECT_EQ(walkForward(table), (Messages{1030, 1031, 1032, 1037, 1038, 1033, 1034, 1035, 1036, 1039, 1041, 1026}));
}

// A silent run drops every page, the finish page included even though it is switched on, and
// starts at the processing step.
TEST(StepTable, SilentRunHasOnlyTheInstallationAndTheFinalActions) {
    StepTable table;
    table.fill(allPages(), true);
    EXPECT_EQ(table.firstStep(), StepTable::ProcessPage);
    EXPECT_EQ(walkForward(table), (Messages{1036, 1041, 1026}));
}

// Default switches have every page off, yet the processing step and 1041 remain; the finish page
// adds only 1039.
TEST(StepTable, OnlyTheFinishPage) {
    StepTable::PageSwitches switches;
    switches.finishPage = true;
    StepTable table;
    table.fill(switches, false);
    EXPECT_EQ(table.firstStep(), StepTable::ProcessPage);
    EXPECT_EQ(walkForward(table), (Messages{1036, 1039, 1041, 1026}));
}

// Back from the first page has no earlier step, so it gives kNone, which maps to the end message.
TEST(StepTable, BackFromTheFirstPageEndsTheRun) {
    StepTable::PageSwitches switches;
    switches.pages[StepTable::LicensePage] = true;
    switches.pages[StepTable::TargetDirectoryPage] = true;
    StepTable table;
    table.fill(switches, false);
    EXPECT_EQ(table.firstStep(), StepTable::LicensePage);
    table.setCurrentStep(StepTable::LicensePage);
    EXPECT_EQ(table.previousStep(), StepTable::kNone);
    EXPECT_EQ(stepMessage(table.previousStep()), MSG_END);
}

TEST(StepTable, BackFromTheTargetDirectoryPage) {
    // With the user information and readme pages off, Back returns to the
    // licence page, else the welcome page, else the language page, else ends.
    const struct {
        std::vector<int> pagesOn;
        unsigned message;
    } cases[] = {
        {{StepTable::LanguagePage, StepTable::WelcomePage, StepTable::LicensePage}, MSG_SHOW_LICENSE},
        {{StepTable::LanguagePage, StepTable::WelcomePage}, MSG_SHOW_WELCOME},
        {{StepTable::LanguagePage}, MSG_SHOW_LANGUAGE},
        {{}, MSG_END},
    };
    // Each case starts from fresh switches, so only the listed pages and the target directory page
    // are on.
    for (const auto& c : cases) {
        StepTable::PageSwitches switches;
        switches.pages[StepTable::TargetDirectoryPage] = true;
        for (int page : c.pagesOn) {
            switches.pages[page] = true;
        }
        StepTable table;
        table.fill(switches, false);
        table.setCurrentStep(StepTable::TargetDirectoryPage);
        EXPECT_EQ(stepMessage(table.previousStep()), c.message) << c.pagesOn.size() << " pages before";
    }
}

TEST(StepTable, TheFinalActionsHaveAMessageOfTheirOwn) {
    EXPECT_EQ(stepMessage(StepTable::FinalActions), MSG_FINAL_ACTIONS);
}
