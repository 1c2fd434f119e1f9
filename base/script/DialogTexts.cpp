/*
 * Maps each DialogTexts group to a fixed table that says where each of its language-file texts
 * goes: section, key, variable and control. The tables are function-local statics, built once on
 * the first call and kept for the rest of the program, so the returned references stay valid. A
 * caller visits every text by walking kAllDialogTexts and calling dialogTexts for each group.
 */
#include "base/script/DialogTexts.h"

#include "base/script/DialogControlIds.h"

// Returns a reference to one static table, so no table is copied per call.
const std::vector<DialogText>& dialogTexts(DialogTexts group) {
    // Error1 has no control in the reinstall dialog; kShownElsewhere keeps it in its variable for
    // use outside the template's controls.
    static const std::vector<DialogText> reinstall = {
        {"REINSTALL_DIALOG", "Dialog_Title", "ReinstallDialogTitle", kDialogTitle},
        {"REINSTALL_DIALOG", "Static1", "ReinstallDialogText", IDC_TEXT1},
        {"REINSTALL_DIALOG", "Yes", "ReinstallDialogYes", IDC_REINSTALL_YES},
        {"REINSTALL_DIALOG", "No", "ReinstallDialogNo", IDC_REINSTALL_NO},
        {"REINSTALL_DIALOG", "Cancel", "ReinstallDialogCancel", IDC_REINSTALL_CANCEL},
        {"REINSTALL_DIALOG", "Error1", "ReinstallDialogError1", kShownElsewhere},
    };
    // The language dialog has only Next and Cancel, with no Back entry, and its Cancel carries the
    // system's cancel identifier.
    static const std::vector<DialogText> language = {
        {"LANGUAGE_DIALOG", "Dialog_Title", "LanguageTitle", kDialogTitle},
        {"LANGUAGE_DIALOG", "Static1", "LanguageText1", IDC_TEXT1},
        {"LANGUAGE_DIALOG", "Next", "LanguageNext", IDC_NEXT},
        {"LANGUAGE_DIALOG", "Cancel", "LanguageCancel", IDC_CANCEL_BUTTON},
    };
    static const std::vector<DialogText> welcome = {
        {"WELCOME_DIALOG", "Dialog_Title", "WelcomeTitle", kDialogTitle},
        {"WELCOME_DIALOG", "Static1", "WelcomeText1", IDC_TEXT1},
        {"WELCOME_DIALOG", "Static2", "WelcomeText2", IDC_TEXT2},
        {"WELCOME_DIALOG", "Static3", "WelcomeText3", IDC_TEXT3},
        {"WELCOME_DIALOG", "Static4", "WelcomeText4", IDC_TEXT4},
        {"WELCOME_DIALOG", "Back", "WelcomeBack", IDC_BACK},
        {"WELCOME_DIALOG", "Next", "WelcomeNext", IDC_NEXT},
        {"WELCOME_DIALOG", "Cancel", "WelcomeCancel", IDC_CANCEL_BUTTON},
    };
    // The license page answers with Yes and No, which carry the system's IDYES and IDNO values, in
    // place of Next and Cancel.
    static const std::vector<DialogText> license = {
        {"LICENSE_DIALOG", "Dialog_Title", "LicenseTitle", kDialogTitle},
        {"LICENSE_DIALOG", "Static1", "LicenseText1", IDC_TEXT1},
        {"LICENSE_DIALOG", "Static2", "LicenseText2", IDC_TEXT2},
        {"LICENSE_DIALOG", "Back", "LicenseBack", IDC_BACK},
        {"LICENSE_DIALOG", "Yes", "LicenseYes", IDC_YES_BUTTON},
        {"LICENSE_DIALOG", "No", "LicenseNo", IDC_NO_BUTTON},
    };
    static const std::vector<DialogText> readme = {
        {"README_DIALOG", "Dialog_Title", "ReadmeTitle", kDialogTitle},
        {"README_DIALOG", "Static1", "ReadmeText1", IDC_TEXT1},
        {"README_DIALOG", "Back", "ReadmeBack", IDC_BACK},
        {"README_DIALOG", "Next", "ReadmeNext", IDC_NEXT},
        {"README_DIALOG", "Cancel", "ReadmeCancel", IDC_CANCEL_BUTTON},
    };
    // Four statics plus Back, Next and Cancel, the same layout as the welcome table with different
    // keys and variables.
    static const std::vector<DialogText> userInfo = {
        {"USER_INFO_DIALOG", "Dialog_Title", "UserInfoTitle", kDialogTitle},
        {"USER_INFO_DIALOG", "Static1", "UserInfoText1", IDC_TEXT1},
        {"USER_INFO_DIALOG", "Static2", "UserInfoText2", IDC_TEXT2},
        {"USER_INFO_DIALOG", "Static3", "UserInfoText3", IDC_TEXT3},
        {"USER_INFO_DIALOG", "Static4", "UserInfoText4", IDC_TEXT4},
        {"USER_INFO_DIALOG", "Back", "UserInfoBack", IDC_BACK},
        {"USER_INFO_DIALOG", "Next", "UserInfoNext", IDC_NEXT},
        {"USER_INFO_DIALOG", "Cancel", "UserInfoCancel", IDC_CANCEL_BUTTON},
    };
    // The keys jump from Static5 to Static7 to match IDC_TEXT5 and IDC_TEXT7, since there is no
    // IDC_TEXT6. The two CHOOSE_DIRECTORY_DIALOG entries come from another section but belong to
    // this group, so loading this group also loads the folder chooser's title and text.
    static const std::vector<DialogText> targetDirectory = {
        {"TARGET_DIRECTORY_DIALOG", "Dialog_Title", "TargetDirTitle", kDialogTitle},
        {"TARGET_DIRECTORY_DIALOG", "Static1", "TargetDirText1", IDC_TEXT1},
        {"TARGET_DIRECTORY_DIALOG", "Static2", "TargetDirText2", IDC_TEXT2},
        {"TARGET_DIRECTORY_DIALOG", "Static3", "TargetDirText3", IDC_TEXT3},
        {"TARGET_DIRECTORY_DIALOG", "Static4", "TargetDirText4", IDC_TEXT4},
        {"TARGET_DIRECTORY_DIALOG", "Static5", "TargetDirText5", IDC_TEXT5},
        {"TARGET_DIRECTORY_DIALOG", "Static7", "TargetDirText7", IDC_TEXT7},
        {"TARGET_DIRECTORY_DIALOG", "Browse", "TargetDirBrowse", IDC_BROWSE},
        {"TARGET_DIRECTORY_DIALOG", "Back", "TargetDirBack", IDC_BACK},
        {"TARGET_DIRECTORY_DIALOG", "Next", "TargetDirNext", IDC_NEXT},
        {"TARGET_DIRECTORY_DIALOG", "Cancel", "TargetDirCancel", IDC_CANCEL_BUTTON},
        {"CHOOSE_DIRECTORY_DIALOG", "Dialog_Title", "ChooseDirTitle", kShownElsewhere},
        {"CHOOSE_DIRECTORY_DIALOG", "Static1", "ChooseDirText1", kShownElsewhere},
    };
    // The variables are spelled with "Progman" while the section is PROGRAM_GROUP_DIALOG, so a
    // lookup by variable name must use these spellings.
    static const std::vector<DialogText> programGroup = {
        {"PROGRAM_GROUP_DIALOG", "Dialog_Title", "ProgmanTitle", kDialogTitle},
        {"PROGRAM_GROUP_DIALOG", "Static1", "ProgmanText1", IDC_TEXT1},
        {"PROGRAM_GROUP_DIALOG", "Static2", "ProgmanText2", IDC_TEXT2},
        {"PROGRAM_GROUP_DIALOG", "Static3", "ProgmanText3", IDC_TEXT3},
        {"PROGRAM_GROUP_DIALOG", "Back", "ProgmanBack", IDC_BACK},
        {"PROGRAM_GROUP_DIALOG", "Next", "ProgmanNext", IDC_NEXT},
        {"PROGRAM_GROUP_DIALOG", "Cancel", "ProgmanCancel", IDC_CANCEL_BUTTON},
    };
    // The statics take StartSText keys and the String entries take StartEText keys. The String
    // texts have no control and are used outside the template.
    static const std::vector<DialogText> start = {
        {"START_DIALOG", "Dialog_Title", "StartTitle", kDialogTitle},
        {"START_DIALOG", "Static1", "StartSText1", IDC_TEXT1},
        {"START_DIALOG", "Static2", "StartSText2", IDC_TEXT2},
        {"START_DIALOG", "String1", "StartEText1", kShownElsewhere},
        {"START_DIALOG", "String2", "StartEText2", kShownElsewhere},
        {"START_DIALOG", "Back", "StartBack", IDC_BACK},
        {"START_DIALOG", "Next", "StartNext", IDC_NEXT},
        {"START_DIALOG", "Cancel", "StartCancel", IDC_CANCEL_BUTTON},
    };
    // Only the caption and Cancel are translated here; the progress bar and status line get no
    // text from this table.
    static const std::vector<DialogText> process = {
        {"PROCESS_DIALOG", "Dialog_Title", "ProcessTitle", kDialogTitle},
        {"PROCESS_DIALOG", "Cancel", "ProcessCancel", IDC_CANCEL_BUTTON},
    };
    // The two check boxes are left out of this table and kept in the one-entry groups below, so a
    // caller can load their texts separately from the page.
    static const std::vector<DialogText> finish = {
        {"FINISH_DIALOG", "Dialog_Title", "FinishTitle", kDialogTitle},
        {"FINISH_DIALOG", "Static1", "FinishText1", IDC_TEXT1},
        {"FINISH_DIALOG", "Static2", "FinishText2", IDC_TEXT2},
        {"FINISH_DIALOG", "Back", "FinishBack", IDC_BACK},
        {"FINISH_DIALOG", "Finish", "FinishFinish", IDC_FINISH},
    };
    // Check1 belongs to the view-readme box and Check2 to the run-application box.
    static const std::vector<DialogText> finishCheck1 = {{"FINISH_DIALOG", "Check1", "FinishCheck1", IDC_VIEW_README}};
    static const std::vector<DialogText> finishCheck2 = {
        {"FINISH_DIALOG", "Check2", "FinishCheck2", IDC_RUN_APPLICATION}};
    // Resume uses IDC_RESUME, which has the same value 1000 as IDC_BACK. This does no harm because
    // this table has no Back entry.
    static const std::vector<DialogText> exitSetup = {
        {"EXIT_SETUP_DIALOG", "Dialog_Title", "ExitSetupTitle", kDialogTitle},
        {"EXIT_SETUP_DIALOG", "Static1", "ExitSetupText1", IDC_TEXT1},
        {"EXIT_SETUP_DIALOG", "Static2", "ExitSetupText2", IDC_TEXT2},
        {"EXIT_SETUP_DIALOG", "Static3", "ExitSetupText3", IDC_TEXT3},
        {"EXIT_SETUP_DIALOG", "Resume", "ExitResume", IDC_RESUME},
        {"EXIT_SETUP_DIALOG", "Exit", "ExitExit", IDC_EXIT},
    };

    // Every enumerator has a case. ExitSetup breaks out to the return after the switch, so a value
    // outside the enumeration that has been cast to DialogTexts also gets the exit table and never
    // falls off the end of the function.
    switch (group) {
    case DialogTexts::Reinstall:
        return reinstall;
    case DialogTexts::Language:
        return language;
    case DialogTexts::Welcome:
        return welcome;
    case DialogTexts::License:
        return license;
    case DialogTexts::Readme:
        return readme;
    case DialogTexts::UserInfo:
        return userInfo;
    case DialogTexts::TargetDirectory:
        return targetDirectory;
    case DialogTexts::ProgramGroup:
        return programGroup;
    case DialogTexts::Start:
        return start;
    case DialogTexts::Process:
        return process;
    case DialogTexts::Finish:
        return finish;
    case DialogTexts::FinishCheck1:
        return finishCheck1;
    case DialogTexts::FinishCheck2:
        return finishCheck2;
    case DialogTexts::ExitSetup:
        break;
    }
    return exitSetup;
}
