/*
 * Defines the key tables that SetupContext reads the setup script through: each entry pairs a
 * section and key with the variable the value is stored in and how the value is taken. Each
 * condition of a SwitchedKey table is a variable that a kPageSwitches entry fills, so those
 * switches must be loaded before the keys they gate. Entries with a null variable are flags or
 * commands read straight from the script and never stored. allScriptKeys flattens every table into
 * one list of 70 keys and drops the conditions.
 */
#include "base/script/ScriptKeys.h"

#include <iterator>

// Stored even when empty.
const ScriptKey kGeneralInfo[10] = {
    {"GENERAL_INFO", "ProductName", "ProductName", ValueKind::Text},
    {"GENERAL_INFO", "CompanyName", "CompanyName", ValueKind::Text},
    {"GENERAL_INFO", "ProductVersion", "ProductVersion", ValueKind::Text},
    {"GENERAL_INFO", "ProductDescription", "ProductDescription", ValueKind::Text},
    {"GENERAL_INFO", "ProductURL", "ProductURL", ValueKind::Text},
    {"GENERAL_INFO", "CopyrightNotice", "Copyright", ValueKind::Text},
    {"SETUP_INFO", "EnableUninstaller", "EnableUninstaller", ValueKind::Switch},
    {"SETUP_INFO", "AddRemoveProgramsDescription", "AddRemoveProgramsDescription", ValueKind::Text},
    {"SETUP_INFO", "AddRemoveProgramsIcon", "AddRemoveProgramsIcon", ValueKind::Text},
    {"SETUP_INFO", "SetupType", "SetupType", ValueKind::Number},
};

// The first entry comes from SETUP_INFO, not SYSTEM_REQUIREMENTS; the other eight are stored under
// variables prefixed SysReq.
const ScriptKey kRequirements[9] = {
    {"SETUP_INFO", "RequiredDiskSpace", "RequiredDiskSpace", ValueKind::Number},
    {"SYSTEM_REQUIREMENTS", "AnyWindows", "SysReqAnyWindows", ValueKind::Switch},
    {"SYSTEM_REQUIREMENTS", "Windows95", "SysReqWindows95", ValueKind::Switch},
    {"SYSTEM_REQUIREMENTS", "Windows98", "SysReqWindows98", ValueKind::Switch},
    {"SYSTEM_REQUIREMENTS", "WindowsME", "SysReqWindowsME", ValueKind::Switch},
    {"SYSTEM_REQUIREMENTS", "WindowsNT4", "SysReqWindowsNT4", ValueKind::Switch},
    {"SYSTEM_REQUIREMENTS", "Windows2000", "SysReqWindows2000", ValueKind::Switch},
    {"SYSTEM_REQUIREMENTS", "WindowsXP", "SysReqWindowsXP", ValueKind::Switch},
    {"SYSTEM_REQUIREMENTS", "AbortInstallation", "SysReqAbortInstallation", ValueKind::Switch},
};

// Each variable here is a page or window switch read with isVariableTrue, so a value starting with
// Y, y or 1 turns that page on.
const ScriptKey kPageSwitches[12] = {
    {"DIALOGS", "SplashWindow", "DlgSplashWindow", ValueKind::Switch},
    {"DIALOGS", "SetupWindow", "DlgSetupWindow", ValueKind::Switch},
    {"DIALOGS", "CustomDialogImage", "DlgCustomDialogImage", ValueKind::Switch},
    {"DIALOGS", "LanguageDialog", "DlgLanguageDialog", ValueKind::Switch},
    {"DIALOGS", "WelcomeDialog", "DlgWelcomeDialog", ValueKind::Switch},
    {"DIALOGS", "LicenseDialog", "DlgLicenseDialog", ValueKind::Switch},
    {"DIALOGS", "ReadmeDialog", "DlgReadmeDialog", ValueKind::Switch},
    {"DIALOGS", "UserInfoDialog", "DlgUserInfoDialog", ValueKind::Switch},
    {"DIALOGS", "TargetDirectoryDialog", "DlgTargetDirectoryDialog", ValueKind::Switch},
    {"DIALOGS", "ProgramGroupDialog", "DlgProgramGroupDialog", ValueKind::Switch},
    {"DIALOGS", "StartDialog", "DlgStartDialog", ValueKind::Switch},
    {"DIALOGS", "FinishDialog", "DlgFinishDialog", ValueKind::Switch},
};

// The splash picture and the side picture each depend on their own switch; the other 19 settings
// are read only when DlgSetupWindow is on. A condition that names no kPageSwitches variable means
// its setting is never read.
const SwitchedKey kWindowSettings[21] = {
    {"DlgSplashWindow", {"SPLASH_WINDOW", "Bitmap_Pathname", "SplWBitmap_Pathname", ValueKind::Picture}},
    {"DlgCustomDialogImage",
     {"DIALOGS", "CustomDialogBitmap_Pathname", "CustomDlgBitmap_Pathname", ValueKind::Picture}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "WindowTitle", "SWWindowTitle", ValueKind::Text}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "GradientFill", "SWGradientFill", ValueKind::Switch}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "ColorFrom", "SWColorFrom", ValueKind::Colour}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "ColorTo", "SWColorTo", ValueKind::Colour}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Heading", "SWHeading", ValueKind::Text}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "HeadingFont", "SWHeadingFont", ValueKind::Font}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "HeadingColor", "SWHeadingColor", ValueKind::Colour}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "HeadingAlignment", "SWHeadingAlignment", ValueKind::Alignment}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Heading3D", "SWHeading3D", ValueKind::Switch}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Subheading", "SWSubheading", ValueKind::Text}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "SubheadingFont", "SWSubheadingFont", ValueKind::Font}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "SubheadingColor", "SWSubheadingColor", ValueKind::Colour}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "SubheadingAlignment", "SWSubheadingAlignment", ValueKind::Alignment}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Subheading3D", "SWSubheading3D", ValueKind::Switch}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Footer", "SWFooter", ValueKind::Text}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "FooterFont", "SWFooterFont", ValueKind::Font}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "FooterColor", "SWFooterColor", ValueKind::Colour}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "FooterAlignment", "SWFooterAlignment", ValueKind::Alignment}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Footer3D", "SWFooter3D", ValueKind::Switch}},
};

// loadDefaultFolders takes these by index, [0] the installation folder and [1] the program folder,
// so their order must stay as it is.
const ScriptKey kDefaultFolders[2] = {
    {"SETUP_INFO", "DefaultInstallationPath", "DefaultInstallationPath", ValueKind::Folder},
    {"SETUP_INFO", "DefaultShortcutFolderName", "DefaultShortcutFolderName", ValueKind::Text},
};

// DefaultSetupLanguage is also read from the undecoded script to choose the language file whose
// code page decodes Setup.ini; an empty value falls back to English.
const ScriptKey kLanguageKeys[2] = {
    {"SETUP_INFO", "DefaultSetupLanguage", "DefaultSetupLanguage", ValueKind::Language},
    {"SETUP_INFO", "SetupLanguages", "SetupLanguages", ValueKind::LanguageList},
};

// SetupContext compares each condition with strcmp against the page switches of
// kPagesAfterLanguage, so it must be spelled exactly as one of them.
const SwitchedKey kPageFiles[2] = {
    {"DlgLicenseDialog", {"LICENSE_DIALOG", "License_Pathname", "License_Pathname", ValueKind::ShownFile}},
    {"DlgReadmeDialog", {"README_DIALOG", "Readme_Pathname", "Readme_Pathname", ValueKind::ShownFile}},
};

// The shown and ticked flags have no variable: readFlag reads them into fields of SetupContext.
// Readme_Pathname here is a FINISH_DIALOG key stored as FinalReadmePathname, so it is kept apart
// from the readme page's file.
const FinishBoxKeys kViewReadmeBox = {
    {"FINISH_DIALOG", "Show_ViewReadme_CheckBox", nullptr, ValueKind::Flag},
    {"FINISH_DIALOG", "Show_ViewReadme_Checked", nullptr, ValueKind::Flag},
    {"FINISH_DIALOG", "Readme_Pathname", "FinalReadmePathname", ValueKind::OpenedFile},
};

const FinishBoxKeys kRunApplicationBox = {
    {"FINISH_DIALOG", "Show_RunApplication_CheckBox", nullptr, ValueKind::Flag},
    {"FINISH_DIALOG", "Show_RunApplication_Checked", nullptr, ValueKind::Flag},
    {"FINISH_DIALOG", "Application_Pathname", "Application_Pathname", ValueKind::OpenedFile},
};

// For each program the flag decides whether the command is kept at all; the command itself stays
// raw until it is used.
const ProgramKeys kProgramBeforeInstall = {
    {"RUNAPPS", "RunBeforeInstall", nullptr, ValueKind::Flag},
    {"RUNAPPS", "BeforeInstall", nullptr, ValueKind::Command},
};

const ProgramKeys kProgramAfterInstall = {
    {"RUNAPPS", "RunAfterInstall", nullptr, ValueKind::Flag},
    {"RUNAPPS", "AfterInstall", nullptr, ValueKind::Command},
};

const ProgramKeys kProgramBeforeUninstall = {
    {"RUNAPPS", "RunBeforeUninstall", nullptr, ValueKind::Flag},
    {"RUNAPPS", "BeforeUninstall", nullptr, ValueKind::Command},
};

// Order: general info, default folders, languages, requirements, the three programs (flag, then
// command), page switches, window settings, page files, then each finish box as shown, ticked,
// file.
std::vector<ScriptKey> allScriptKeys() {
    std::vector<ScriptKey> keys;
    keys.insert(keys.end(), std::begin(kGeneralInfo), std::end(kGeneralInfo));
    keys.insert(keys.end(), std::begin(kDefaultFolders), std::end(kDefaultFolders));
    keys.insert(keys.end(), std::begin(kLanguageKeys), std::end(kLanguageKeys));
    keys.insert(keys.end(), std::begin(kRequirements), std::end(kRequirements));
    for (const ProgramKeys* program : {&kProgramBeforeInstall, &kProgramAfterInstall, &kProgramBeforeUninstall}) {
        keys.push_back(program->flag);
        keys.push_back(program->command);
    }
    keys.insert(keys.end(), std::begin(kPageSwitches), std::end(kPageSwitches));
    for (const SwitchedKey& setting : kWindowSettings) {
        keys.push_back(setting.key);
    }
    for (const SwitchedKey& file : kPageFiles) {
        keys.push_back(file.key);
    }
    for (const FinishBoxKeys* box : {&kViewReadmeBox, &kRunApplicationBox}) {
        keys.push_back(box->shown);
        keys.push_back(box->ticked);
        keys.push_back(box->file);
    }
    return keys;
}

// Once parts are read from their own folder, getVariable sends each of these names through
// openedPath. A file variable that is missing from this list keeps its path under SourceDir.
const char* const kOpenedFileVariables[6] = {
    "License_Pathname",         // licence page
    "Readme_Pathname",          // readme page
    "SplWBitmap_Pathname",      // splash window
    "CustomDlgBitmap_Pathname", // side picture of the pages
    "FinalReadmePathname",      // finish page
    "Application_Pathname",     // finish page
};

// No key table stores into these; setup sets them at run time.
const char* const kRunTimeVariables[2] = {"SourceDir", "Imitation"};
