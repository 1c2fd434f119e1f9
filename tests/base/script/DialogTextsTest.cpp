/*
 * Checks the tables that map each dialog's texts, by key, to the control they fill. The first test
 * walks every group in kAllDialogTexts. Apart from texts marked kShownElsewhere, no two texts in a
 * group may share a control, and each group has exactly one title, except the two finish check-box
 * groups, which have none. The second test looks up chosen keys in their groups and compares their
 * control ids.
 */
#include "base/script/DialogTexts.h"
#include "base/script/DialogControlIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// A dialog shows each of its texts in a place of its own: one caption, and no
// control that two texts would write over each other.
TEST(DialogTexts, EveryGroupHasOneTitleAndAControlForEachTextAtMost) {
    for (DialogTexts group : kAllDialogTexts) {
        const std::vector<DialogText>& texts = dialogTexts(group);
        // The first text's section labels failures, so every group must hold at least one text.
        SCOPED_TRACE(texts.front().section);
        int titles = 0;
        std::set<int> controls;
        for (const DialogText& text : texts) {
            if (text.control == kDialogTitle)
                ++titles;
            else if (text.control != kShownElsewhere)
                EXPECT_TRUE(controls.insert(text.control).second) << text.key << " shares its control";
        }
        bool checkBox = group == DialogTexts::FinishCheck1 || group == DialogTexts::FinishCheck2;
        EXPECT_EQ(titles, checkBox ? 0 : 1);
    }
}

TEST(DialogTexts, TheKeysOfAPageNameTheirControls) {
    struct Case {
        DialogTexts group;
        const char* key;
        int control;
    } const cases[] = {
        {DialogTexts::Welcome, "Static1", IDC_TEXT1},
        {DialogTexts::Welcome, "Static4", IDC_TEXT4},
        {DialogTexts::Welcome, "Back", IDC_BACK},
        {DialogTexts::Welcome, "Next", IDC_NEXT},
        {DialogTexts::Welcome, "Cancel", IDC_CANCEL_BUTTON},
        {DialogTexts::License, "Yes", IDC_YES_BUTTON},
        {DialogTexts::License, "No", IDC_NO_BUTTON},
        {DialogTexts::Reinstall, "Yes", IDC_REINSTALL_YES},
        {DialogTexts::Reinstall, "Error1", kShownElsewhere},
        {DialogTexts::TargetDirectory, "Static5", IDC_TEXT5},
        {DialogTexts::TargetDirectory, "Static7", IDC_TEXT7},
        {DialogTexts::Start, "String1", kShownElsewhere},
        {DialogTexts::Finish, "Finish", IDC_FINISH},
        {DialogTexts::FinishCheck2, "Check2", IDC_RUN_APPLICATION},
        {DialogTexts::ExitSetup, "Resume", IDC_RESUME},
    };
    for (const Case& c : cases) {
        // -100 marks a key that was not found, so a missing key fails rather than matching. If a
        // key appeared twice, the last match would be the one compared.
        int found = -100;
        for (const DialogText& text : dialogTexts(c.group))
            if (std::string(text.key) == c.key)
                found = text.control;
        EXPECT_EQ(found, c.control) << c.key;
    }
}
