/*
 * Checks the decisions setup makes around a run without showing any window. These cover which
 * finish-page actions follow the user's ticks, how a program or document is started, whose token
 * the finish page's programs run under, what each reinstall answer leads to, which earlier folders
 * an install over takes, and how failure texts are worded. Most tests build a context from script
 * text with makeContext, call one function and compare the value it returns.
 */
#include "base/failure/FailureText.h"
#include "base/script/SetupContext.h"
#include "setup/logic/FinalActions.h"
#include "setup/logic/Reinstall.h"
#include "setup/logic/WizardMessages.h"

#include "helpers/MemoryContext.h"

#include <gtest/gtest.h>

// The script both shows the two check boxes and names the two files. Nothing is chosen until the
// user's ticks are set, and once they are, %AppDir% is expanded from the variable set just below.
TEST(RunDecisions, FinalActionsFollowTheFinishPageChoices) {
    auto context = makeContext("[DIALOGS]\r\nFinishDialog=Yes\r\n[FINISH_DIALOG]\r\nShow_ViewReadme_CheckBox=yes\r\n"
                               "Readme_Pathname=%AppDir%\\readme.txt\r\nShow_RunApplication_CheckBox=yes\r\n"
                               "Application_Pathname=%AppDir%\\tool.exe\r\n");
    context->setVariable("AppDir", "C:\\Tool");
    FinalActions none = finalActionsOf(*context);
    EXPECT_FALSE(none.readme);
    EXPECT_FALSE(none.application);

    // Both ticks are needed for both paths; each action follows its own choice.
    context->setViewReadmeChosen(true);
    context->setRunApplicationChosen(true);
    FinalActions both = finalActionsOf(*context);
    EXPECT_EQ(both.readme, std::optional<std::string>("C:\\Tool\\readme.txt"));
    EXPECT_EQ(both.application, std::optional<std::string>("C:\\Tool\\tool.exe"));

    // With Imitation set to "Y", the same ticked choices give no action at all, so a dry run
    // starts nothing.
    context->setVariable("Imitation", "Y");
    FinalActions dryRun = finalActionsOf(*context);
    EXPECT_FALSE(dryRun.readme);
    EXPECT_FALSE(dryRun.application);
}

// The folder is the path up to its last backslash, and it is empty when there is none. Of these
// paths only the one ending in lowercase ".exe" is started directly; the others go through the
// shell.
TEST(RunDecisions, ApplicationsStartInTheirFolderDocumentsThroughTheShell) {
    ApplicationStart program = applicationStart("C:\\Tool\\tool.exe");
    EXPECT_EQ(program.folder, "C:\\Tool");
    EXPECT_FALSE(program.throughShell);
    // A program's path is quoted: a blank in it must not end it. The shell
    // takes a file as it is.
    EXPECT_EQ(applicationStart("C:\\Program Files\\Tool\\tool.exe").command, "\"C:\\Program Files\\Tool\\tool.exe\"");
    EXPECT_EQ(applicationStart("C:\\Program Files\\Tool\\readme.txt").command, "C:\\Program Files\\Tool\\readme.txt");
    EXPECT_TRUE(applicationStart("C:\\Tool\\TOOL.EXE").throughShell); // case matters
    EXPECT_TRUE(applicationStart("C:\\Tool\\readme.txt").throughShell);
    EXPECT_EQ(applicationStart("tool.exe").folder, "");
}

// The five positional facts are read by the case names: setup elevated, a shell window found, the
// shell in this session, the shell's process opened, and the shell's own elevation. The desktop's
// user is chosen only in the first two rows: an elevated setup with a reachable shell whose
// elevation is false or unreadable.
TEST(RunDecisions, TheFinishPagesProgramsRunAsTheDesktopsUserWhereSetupIsElevated) {
    using User = FinalProgramsUser;
    // An empty optional stands for a shell token whose elevation could not be read.
    const std::optional<bool> unreadable;
    const struct {
        const char* name;
        DesktopShellFacts facts;
        User user;
    } cases[] = {
        {"an elevated setup, an unelevated shell", {true, true, true, true, false}, User::DesktopUser},
        // Started under the shell, a program can run no higher than it does.
        {"the shell's token unreadable", {true, true, true, true, unreadable}, User::DesktopUser},
        {"setup not elevated", {false, true, true, true, false}, User::Setup},
        {"no elevation at all (no shell's token either)", {false, true, true, true, unreadable}, User::Setup},
        {"no shell window", {true, false, false, false, unreadable}, User::Setup},
        {"the shell in another session", {true, true, false, true, false}, User::Setup},
        {"the shell's process cannot be opened", {true, true, true, false, unreadable}, User::Setup},
        {"the shell elevated itself", {true, true, true, true, true}, User::Setup},
    };
    // The case name goes into each failure so a failing row can be told apart.
    for (const auto& c : cases) {
        EXPECT_EQ(finalProgramsUser(c.facts), c.user) << c.name;
    }
}

// Only the Yes and No answers lead anywhere. Cancel and any other value, such as 0, -1 or 2, stop
// the run.
TEST(RunDecisions, ReinstallAnswers) {
    EXPECT_EQ(reinstallAction(MSG_REINSTALL_YES), ReinstallAction::StartUninstaller);
    EXPECT_EQ(reinstallAction(MSG_REINSTALL_NO), ReinstallAction::InstallOver);
    for (int other : {static_cast<int>(MSG_REINSTALL_CANCEL), 0, -1, 2}) {
        EXPECT_EQ(reinstallAction(other), ReinstallAction::Stop) << other;
    }
}

// Each half of the earlier record is optional, and an empty half leaves the current value. The
// first call moves the path and appDir to D:\Old but keeps the group "New" from the script. The
// second changes the group and leaves appDir at D:\Old.
TEST(RunDecisions, InstallingOverTakesTheEarlierFolders) {
    auto context = makeContext("[SETUP_INFO]\r\nDefaultInstallationPath=C:\\New\r\nDefaultShortcutFolderName=New\r\n");
    useEarlierFolders(*context, {std::string("D:\\Old"), std::nullopt});
    EXPECT_EQ(context->getVariable("DefaultInstallationPath"), "D:\\Old");
    EXPECT_EQ(context->appDir(), "D:\\Old");
    EXPECT_EQ(context->getVariable("OutputProgramGroup"), "New"); // the record had no folder of its own

    useEarlierFolders(*context, {std::nullopt, std::string("Old Group")});
    EXPECT_EQ(context->getVariable("DefaultShortcutFolderName"), "Old Group");
    EXPECT_EQ(context->getVariable("OutputProgramGroup"), "Old Group");
    EXPECT_EQ(context->appDir(), "D:\\Old");
    // The product name is appended to the fixed Uninstall key path with one backslash.
    EXPECT_EQ(uninstallKeyOf("Tool"), "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool");
}

// A system failure appends ", Error " and the code as a signed number, so 0xFFFFFFFF reads as -1
// under the caption "Exception". A file failure quotes the name after a colon under the caption
// "Error".
TEST(RunDecisions, FailureTexts) {
    FailureMessage system = systemFailureMessage("Couldn't initialize COM", 5);
    EXPECT_EQ(system.text, "Couldn't initialize COM, Error 5");
    EXPECT_STREQ(system.caption, "Exception");
    EXPECT_EQ(systemFailureMessage("Out of memory", 0xFFFFFFFFu).text, "Out of memory, Error -1");

    FailureMessage file = fileFailureMessage("Can not open file", "Turkish.dat");
    EXPECT_EQ(file.text, "Can not open file: \"Turkish.dat\"");
    EXPECT_STREQ(file.caption, "Error");
    // A box shows at most 1024 characters.
    EXPECT_EQ(fileFailureMessage("The disk is full", std::string(2000, 'x')).text.size(), 1024u);

    // A failure of no known kind still gets a text and the "Exception" caption.
    EXPECT_EQ(unknownFailureMessage().text, "Unknown");
    EXPECT_STREQ(unknownFailureMessage().caption, "Exception");
}
