/*
 * Checks how a setup context loads dialog texts from its language files: only the texts of pages
 * switched on in [DIALOGS] are read, switching language reloads the texts of the pages that follow
 * the language page, and the numbered [STRINGS] texts and [UNINSTALL_DIALOG] lines come from
 * whichever file is current. Each test builds a context through the fixture's load, which pairs
 * the given script with the English fixture file and offers the files in otherFiles beside it. The
 * loops expect every loaded variable to read as a language prefix followed by the variable's own
 * name, so a text from the wrong file or group shows at once.
 */
#include "base/failure/FileException.h"
#include "base/script/DialogTexts.h"
#include "base/script/SetupContext.h"

#include "helpers/MemoryContext.h"

#include <gtest/gtest.h>

namespace {

// Every page is on and two languages are listed; the finish page shows the view-readme box but
// hides the run-application box, so FinishCheck1 texts are loaded and FinishCheck2 texts are not.
// The CRLF line ends matter: a script with bare LF ends loads with defaults, as SetupContextTest
// shows.
const char* kAllPagesOn = "[GENERAL_INFO]\r\nProductName=Demo\r\n"
                          "[SETUP_INFO]\r\nSetupLanguages=English,Turkish\r\n"
                          "[DIALOGS]\r\nLanguageDialog=Yes\r\nWelcomeDialog=Yes\r\nLicenseDialog=Yes\r\n"
                          "ReadmeDialog=Yes\r\nUserInfoDialog=Yes\r\nTargetDirectoryDialog=Yes\r\n"
                          "ProgramGroupDialog=Yes\r\nStartDialog=Yes\r\nFinishDialog=Yes\r\n"
                          "[FINISH_DIALOG]\r\nShow_ViewReadme_CheckBox=yes\r\nShow_RunApplication_CheckBox=no\r\n";

class LanguageTest : public ::testing::Test {
protected:
    // Builds a new context on each call and reads otherFiles at that moment, so a test that adds a
    // file must do it before calling load.
    std::unique_ptr<SetupContext> load(const std::string& script) {
        return makeContext(script, readFixture("language", "English.dat"), otherFiles);
    }

    // Flattens the variable names of the given groups in the order given, without removing
    // duplicates.
    static std::vector<const char*> variablesOf(std::initializer_list<DialogTexts> groups) {
        std::vector<const char*> names;
        for (DialogTexts group : groups) {
            for (const DialogText& text : dialogTexts(group)) {
                names.push_back(text.variable);
            }
        }
        return names;
    }

    // Further language files, keyed by file name, that the context can open besides English.dat.
    std::map<std::string, std::string> otherFiles = {{"Turkish.dat", readFixture("language", "Turkish.dat")}};
};

std::vector<std::string> sectionLines(const IniDocument& file, const char* section) {
    std::vector<std::string> lines;
    std::string line;
    for (int i = 0; file.sectionLine(section, i, line); ++i) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

// Welcome is left out of the loop because its texts are expanded on reading, so they no longer
// read as the plain prefixed name.
TEST_F(LanguageTest, EveryTextOfThePagesThatAreOnIsLoaded) {
    auto context = load(kAllPagesOn);
    for (const char* name : variablesOf({DialogTexts::Reinstall, DialogTexts::Language, DialogTexts::License,
                                         DialogTexts::Readme, DialogTexts::UserInfo, DialogTexts::TargetDirectory,
                                         DialogTexts::ProgramGroup, DialogTexts::Start, DialogTexts::Process,
                                         DialogTexts::Finish, DialogTexts::FinishCheck1, DialogTexts::ExitSetup})) {
        EXPECT_EQ(context->getVariable(name), std::string("en:") + name);
    }
    // Dialog texts are expanded when they are read.
    EXPECT_EQ(context->getVariable("WelcomeText1"), "Welcome to Demo");
    // The run-application box is hidden, so its text is not loaded.
    EXPECT_FALSE(context->variableExists("FinishCheck2"));
}

// LicenseDialog=true does not count as on, so the license texts are skipped like those of pages
// that are not named at all.
TEST_F(LanguageTest, PagesThatAreOffLoadNoTexts) {
    auto context = load("[DIALOGS]\r\nWelcomeDialog=Yes\r\nLicenseDialog=true\r\n");
    EXPECT_EQ(context->getVariable("WelcomeTitle"), "en:WelcomeTitle");
    EXPECT_FALSE(context->variableExists("LicenseTitle"));
    EXPECT_FALSE(context->variableExists("LanguageTitle"));
    EXPECT_FALSE(context->variableExists("FinishTitle"));
    // Loaded in every run: the reinstall question and the progress page; the
    // exit confirmation because a page is on.
    EXPECT_EQ(context->getVariable("ReinstallDialogTitle"), "en:ReinstallDialogTitle");
    EXPECT_EQ(context->getVariable("ProcessTitle"), "en:ProcessTitle");
    EXPECT_EQ(context->getVariable("ExitSetupTitle"), "en:ExitSetupTitle");

    // SetupWindow=Yes turns no page on, so the exit confirmation is skipped while the progress
    // page texts are still loaded.
    auto noPages = load("[DIALOGS]\r\nSetupWindow=Yes\r\n");
    EXPECT_FALSE(noPages->variableExists("ExitSetupTitle"));
    EXPECT_EQ(noPages->getVariable("ProcessCancel"), "en:ProcessCancel");
}

// Texts from the license page onward and the exit confirmation are reloaded; unlike the first
// load, the switch also loads FinishCheck2 although the run-application box is hidden.
TEST_F(LanguageTest, SwitchingReloadsThePagesAfterTheLanguagePage) {
    auto context = load(kAllPagesOn);
    EXPECT_TRUE(context->switchLanguage("Turkish"));
    EXPECT_EQ(context->getVariable("DefaultSetupLanguage"), "Turkish");

    for (const char* name :
         variablesOf({DialogTexts::License, DialogTexts::Readme, DialogTexts::UserInfo, DialogTexts::TargetDirectory,
                      DialogTexts::ProgramGroup, DialogTexts::Start, DialogTexts::Process, DialogTexts::Finish,
                      DialogTexts::FinishCheck1, DialogTexts::FinishCheck2, DialogTexts::ExitSetup})) {
        EXPECT_EQ(context->getVariable(name), std::string("tr:") + name);
    }
    EXPECT_EQ(context->getVariable("WelcomeText1"), "tr:WelcomeText1");
    // Missing from the new file: the old text stays.
    EXPECT_EQ(context->getVariable("WelcomeText3"), "en:WelcomeText3");
    // Not reloaded: the reinstall question and the language page.
    for (const char* name : variablesOf({DialogTexts::Reinstall, DialogTexts::Language})) {
        EXPECT_EQ(context->getVariable(name), std::string("en:") + name);
    }
}

// stringText(n) reads key n of [STRINGS] in the current file; a number the file lacks, such as 99,
// gives an empty string.
TEST_F(LanguageTest, NumberedTextsAndUninstallLinesFollowTheCurrentFile) {
    auto context = load(kAllPagesOn);
    EXPECT_EQ(context->stringText(10), "en:restart caption");
    // Never expanded.
    EXPECT_EQ(context->stringText(11), "en:restart %ProductName%?");
    EXPECT_EQ(context->stringText(99), "");

    context->switchLanguage("Turkish");
    EXPECT_EQ(context->stringText(1), "tr:caption");
    // languageReader returns the document of the current file, so after the switch these lines
    // come from Turkish.dat.
    EXPECT_EQ(sectionLines(context->languageReader(), "UNINSTALL_DIALOG"),
              (std::vector<std::string>{"Line1=tr:uninstall 1", "Line2=tr:uninstall 2", "Line3=tr:uninstall 3"}));
}

// DefaultSetupLanguage=Bare makes the context open Bare.dat when it is built; that file has no
// [STRINGS] section, so every number gives an empty string.
TEST_F(LanguageTest, AFileWithoutStringsGivesEmptyTexts) {
    otherFiles["Bare.dat"] = "[WELCOME_DIALOG]\r\nDialog_Title=bare\r\n";
    auto context = load("[SETUP_INFO]\r\nDefaultSetupLanguage=Bare\r\n");
    EXPECT_EQ(context->stringText(11), "");
    EXPECT_EQ(context->stringText(10), "");
}

// The file name is the language name plus ".dat"; an unknown name, a parent reference, a drive
// path or a subfolder all throw FileException with CannotOpen and the composed name, and a switch
// that returns instead is reported as a failure.
TEST_F(LanguageTest, MissingOrOutsideLanguageFilesFailByName) {
    auto context = load(kAllPagesOn);
    const struct {
        const char* language;
        const char* file;
    } cases[] = {
        {"Klingon", "Klingon.dat"},
        {"..\\English", "..\\English.dat"},
        {"C:\\Windows\\win", "C:\\Windows\\win.dat"},
        {"sub/English", "sub/English.dat"},
    };
    for (const auto& c : cases) {
        try {
            context->switchLanguage(c.language);
            ADD_FAILURE() << c.language << " was opened";
        } catch (const FileException& e) {
            EXPECT_EQ(e.fileName, c.file);
            EXPECT_EQ(e.code, FileException::CannotOpen);
        }
    }
}

// languageName returns whether the index falls inside the SetupLanguages list; when it does not,
// the out value is still overwritten, with "English" rather than left as "old". An empty list
// reads as one empty entry: index 0 gives true and "", index 1 gives false.
TEST_F(LanguageTest, LanguageNamesComeFromTheList) {
    const struct {
        const char* languages;
        int index;
        bool found;
        const char* name;
    } cases[] = {
        {"SetupLanguages=English,Deutsch\r\n", 0, true, "English"},
        {"SetupLanguages=English,Deutsch\r\n", 1, true, "Deutsch"},
        {"SetupLanguages=English,Deutsch\r\n", 2, false, "English"},
        {"", 0, true, ""},
        {"", 1, false, "English"},
    };
    for (const auto& c : cases) {
        auto context = load(std::string("[SETUP_INFO]\r\n") + c.languages);
        std::string name = "old";
        EXPECT_EQ(context->languageName(c.index, name), c.found) << c.languages << c.index;
        EXPECT_EQ(name, c.name) << c.languages << c.index;
    }
}
