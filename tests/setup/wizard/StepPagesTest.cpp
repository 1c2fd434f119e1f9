/*
 * Checks that makeStepPage gives a page with its own dialog template for each page step from the
 * language page to the finish page, and no page for the final-actions step.
 */
#include "setup/wizard/StepPages.h"

#include "base/script/StepTable.h"
#include "setup/wizard/ResourceIds.h"

#include "helpers/MemoryContext.h"

#include <gtest/gtest.h>

TEST(StepPages, EachPageStepShowsItsTemplate) {
    auto context = makeContext("[GENERAL_INFO]\r\nProductName=Demo\r\n", "");
    // The table is indexed by the step itself, so it lines up only while LanguagePage is 0 and the
    // ten page steps follow one another up to FinishPage.
    const int dialogs[] = {IDD_LANGUAGE,         IDD_WELCOME,       IDD_LICENSE, IDD_README,  IDD_USER_INFO,
                           IDD_TARGET_DIRECTORY, IDD_PROGRAM_GROUP, IDD_START,   IDD_PROCESS, IDD_FINISH};
    for (int step = StepTable::LanguagePage; step <= StepTable::FinishPage; ++step) {
        std::unique_ptr<DialogPage> page = makeStepPage(step, *context);
        ASSERT_NE(page, nullptr) << step;
        EXPECT_EQ(page->dialogTemplate(), dialogs[step]) << step;
    }
    EXPECT_EQ(makeStepPage(StepTable::FinalActions, *context), nullptr);
}
