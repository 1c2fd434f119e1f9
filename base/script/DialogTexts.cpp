#include "base/script/DialogTexts.h"

const std::vector<DialogText>& dialogTexts(DialogTexts group) {
    static const std::vector<DialogText> reinstall = {
        {"REINSTALL_DIALOG", "Dialog_Title", "ReinstallDialogTitle"},
        {"REINSTALL_DIALOG", "Static1", "ReinstallDialogText"},
        {"REINSTALL_DIALOG", "Yes", "ReinstallDialogYes"},
        {"REINSTALL_DIALOG", "No", "ReinstallDialogNo"},
        {"REINSTALL_DIALOG", "Cancel", "ReinstallDialogCancel"},
        {"REINSTALL_DIALOG", "Error1", "ReinstallDialogError1"},
    };
    static const std::vector<DialogText> language = {
        {"LANGUAGE_DIALOG", "Dialog_Title", "LanguageTitle"},
        {"LANGUAGE_DIALOG", "Static1", "LanguageText1"},
        {"LANGUAGE_DIALOG", "Next", "LanguageNext"},
        {"LANGUAGE_DIALOG", "Cancel", "LanguageCancel"},
    };
    static const std::vector<DialogText> welcome = {
        {"WELCOME_DIALOG", "Dialog_Title", "WelcomeTitle"}, {"WELCOME_DIALOG", "Static1", "WelcomeText1"},
        {"WELCOME_DIALOG", "Static2", "WelcomeText2"},      {"WELCOME_DIALOG", "Static3", "WelcomeText3"},
        {"WELCOME_DIALOG", "Static4", "WelcomeText4"},      {"WELCOME_DIALOG", "Back", "WelcomeBack"},
        {"WELCOME_DIALOG", "Next", "WelcomeNext"},          {"WELCOME_DIALOG", "Cancel", "WelcomeCancel"},
    };
    static const std::vector<DialogText> license = {
        {"LICENSE_DIALOG", "Dialog_Title", "LicenseTitle"},
        {"LICENSE_DIALOG", "Static1", "LicenseText1"},
        {"LICENSE_DIALOG", "Static2", "LicenseText2"},
        {"LICENSE_DIALOG", "Back", "LicenseBack"},
        {"LICENSE_DIALOG", "Yes", "LicenseYes"},
        {"LICENSE_DIALOG", "No", "LicenseNo"},
    };
    static const std::vector<DialogText> readme = {
        {"README_DIALOG", "Dialog_Title", "ReadmeTitle"}, {"README_DIALOG", "Static1", "ReadmeText1"},
        {"README_DIALOG", "Back", "ReadmeBack"},          {"README_DIALOG", "Next", "ReadmeNext"},
        {"README_DIALOG", "Cancel", "ReadmeCancel"},
    };
    static const std::vector<DialogText> userInfo = {
        {"USER_INFO_DIALOG", "Dialog_Title", "UserInfoTitle"}, {"USER_INFO_DIALOG", "Static1", "UserInfoText1"},
        {"USER_INFO_DIALOG", "Static2", "UserInfoText2"},      {"USER_INFO_DIALOG", "Static3", "UserInfoText3"},
        {"USER_INFO_DIALOG", "Static4", "UserInfoText4"},      {"USER_INFO_DIALOG", "Back", "UserInfoBack"},
        {"USER_INFO_DIALOG", "Next", "UserInfoNext"},          {"USER_INFO_DIALOG", "Cancel", "UserInfoCancel"},
    };
    static const std::vector<DialogText> targetDirectory = {
        {"TARGET_DIRECTORY_DIALOG", "Dialog_Title", "TargetDirTitle"},
        {"TARGET_DIRECTORY_DIALOG", "Static1", "TargetDirText1"},
        {"TARGET_DIRECTORY_DIALOG", "Static2", "TargetDirText2"},
        {"TARGET_DIRECTORY_DIALOG", "Static3", "TargetDirText3"},
        {"TARGET_DIRECTORY_DIALOG", "Static4", "TargetDirText4"},
        {"TARGET_DIRECTORY_DIALOG", "Static5", "TargetDirText5"},
        {"TARGET_DIRECTORY_DIALOG", "Static7", "TargetDirText7"},
        {"TARGET_DIRECTORY_DIALOG", "Browse", "TargetDirBrowse"},
        {"TARGET_DIRECTORY_DIALOG", "Back", "TargetDirBack"},
        {"TARGET_DIRECTORY_DIALOG", "Next", "TargetDirNext"},
        {"TARGET_DIRECTORY_DIALOG", "Cancel", "TargetDirCancel"},
        {"CHOOSE_DIRECTORY_DIALOG", "Dialog_Title", "ChooseDirTitle"},
        {"CHOOSE_DIRECTORY_DIALOG", "Static1", "ChooseDirText1"},
    };
    static const std::vector<DialogText> programGroup = {
        {"PROGRAM_GROUP_DIALOG", "Dialog_Title", "ProgmanTitle"}, {"PROGRAM_GROUP_DIALOG", "Static1", "ProgmanText1"},
        {"PROGRAM_GROUP_DIALOG", "Static2", "ProgmanText2"},      {"PROGRAM_GROUP_DIALOG", "Static3", "ProgmanText3"},
        {"PROGRAM_GROUP_DIALOG", "Back", "ProgmanBack"},          {"PROGRAM_GROUP_DIALOG", "Next", "ProgmanNext"},
        {"PROGRAM_GROUP_DIALOG", "Cancel", "ProgmanCancel"},
    };
    static const std::vector<DialogText> start = {
        {"START_DIALOG", "Dialog_Title", "StartTitle"}, {"START_DIALOG", "Static1", "StartSText1"},
        {"START_DIALOG", "Static2", "StartSText2"},     {"START_DIALOG", "String1", "StartEText1"},
        {"START_DIALOG", "String2", "StartEText2"},     {"START_DIALOG", "Back", "StartBack"},
        {"START_DIALOG", "Next", "StartNext"},          {"START_DIALOG", "Cancel", "StartCancel"},
    };
    static const std::vector<DialogText> process = {
        {"PROCESS_DIALOG", "Dialog_Title", "ProcessTitle"},
        {"PROCESS_DIALOG", "Cancel", "ProcessCancel"},
    };
    static const std::vector<DialogText> finish = {
        {"FINISH_DIALOG", "Dialog_Title", "FinishTitle"}, {"FINISH_DIALOG", "Static1", "FinishText1"},
        {"FINISH_DIALOG", "Static2", "FinishText2"},      {"FINISH_DIALOG", "Back", "FinishBack"},
        {"FINISH_DIALOG", "Finish", "FinishFinish"},
    };
    static const std::vector<DialogText> finishCheck1 = {{"FINISH_DIALOG", "Check1", "FinishCheck1"}};
    static const std::vector<DialogText> finishCheck2 = {{"FINISH_DIALOG", "Check2", "FinishCheck2"}};
    static const std::vector<DialogText> exitSetup = {
        {"EXIT_SETUP_DIALOG", "Dialog_Title", "ExitSetupTitle"}, {"EXIT_SETUP_DIALOG", "Static1", "ExitSetupText1"},
        {"EXIT_SETUP_DIALOG", "Static2", "ExitSetupText2"},      {"EXIT_SETUP_DIALOG", "Static3", "ExitSetupText3"},
        {"EXIT_SETUP_DIALOG", "Resume", "ExitResume"},           {"EXIT_SETUP_DIALOG", "Exit", "ExitExit"},
    };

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
