#include "logic/ScriptKeys.h"

// Stored even when empty.
const ScriptKey kGeneralInfo[9] = {
    {"GENERAL_INFO", "ProductName", "ProductName"},
    {"GENERAL_INFO", "CompanyName", "CompanyName"},
    {"GENERAL_INFO", "ProductVersion", "ProductVersion"},
    {"GENERAL_INFO", "ProductDescription", "ProductDescription"},
    {"GENERAL_INFO", "ProductURL", "ProductURL"},
    {"GENERAL_INFO", "CopyrightNotice", "Copyright"},
    {"SETUP_INFO", "EnableUninstaller", "EnableUninstaller"},
    {"SETUP_INFO", "AddRemoveProgramsDescription", "AddRemoveProgramsDescription"},
    {"SETUP_INFO", "SetupType", "SetupType"},
};

// The Windows variables here are the ones the requirements check reads: SysReqAnyWindows,
// SysReqAbortInstallation and one SysReq variable for each version class it tests.
const ScriptKey kRequirements[9] = {
    {"SETUP_INFO", "RequiredDiskSpace", "RequiredDiskSpace"},
    {"SYSTEM_REQUIREMENTS", "AnyWindows", "SysReqAnyWindows"},
    {"SYSTEM_REQUIREMENTS", "Windows95", "SysReqWindows95"},
    {"SYSTEM_REQUIREMENTS", "Windows98", "SysReqWindows98"},
    {"SYSTEM_REQUIREMENTS", "WindowsME", "SysReqWindowsME"},
    {"SYSTEM_REQUIREMENTS", "WindowsNT4", "SysReqWindowsNT4"},
    {"SYSTEM_REQUIREMENTS", "Windows2000", "SysReqWindows2000"},
    {"SYSTEM_REQUIREMENTS", "WindowsXP", "SysReqWindowsXP"},
    {"SYSTEM_REQUIREMENTS", "AbortInstallation", "SysReqAbortInstallation"},
};

// Three of these variables are the switches that kWindowSettings names as conditions:
// DlgSplashWindow, DlgCustomDialogImage and DlgSetupWindow. The page entries run in the same order
// as the wizard's steps in StepTable, language page to finish page.
const ScriptKey kPageSwitches[12] = {
    {"DIALOGS", "SplashWindow", "DlgSplashWindow"},
    {"DIALOGS", "SetupWindow", "DlgSetupWindow"},
    {"DIALOGS", "CustomDialogImage", "DlgCustomDialogImage"},
    {"DIALOGS", "LanguageDialog", "DlgLanguageDialog"},
    {"DIALOGS", "WelcomeDialog", "DlgWelcomeDialog"},
    {"DIALOGS", "LicenseDialog", "DlgLicenseDialog"},
    {"DIALOGS", "ReadmeDialog", "DlgReadmeDialog"},
    {"DIALOGS", "UserInfoDialog", "DlgUserInfoDialog"},
    {"DIALOGS", "TargetDirectoryDialog", "DlgTargetDirectoryDialog"},
    {"DIALOGS", "ProgramGroupDialog", "DlgProgramGroupDialog"},
    {"DIALOGS", "StartDialog", "DlgStartDialog"},
    {"DIALOGS", "FinishDialog", "DlgFinishDialog"},
};

// One switch can gate many keys: all nineteen SETUP_WINDOW entries are read only when
// DlgSetupWindow is on, while the splash bitmap and the custom dialog bitmap have a switch each.
const SwitchedKey kWindowSettings[21] = {
    {"DlgSplashWindow", {"SPLASH_WINDOW", "Bitmap_Pathname", "SplWBitmap_Pathname"}},
    {"DlgCustomDialogImage", {"DIALOGS", "CustomDialogBitmap_Pathname", "CustomDlgBitmap_Pathname"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "WindowTitle", "SWWindowTitle"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "GradientFill", "SWGradientFill"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "ColorFrom", "SWColorFrom"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "ColorTo", "SWColorTo"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Heading", "SWHeading"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "HeadingFont", "SWHeadingFont"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "HeadingColor", "SWHeadingColor"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "HeadingAlignment", "SWHeadingAlignment"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Heading3D", "SWHeading3D"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Subheading", "SWSubheading"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "SubheadingFont", "SWSubheadingFont"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "SubheadingColor", "SWSubheadingColor"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "SubheadingAlignment", "SWSubheadingAlignment"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Subheading3D", "SWSubheading3D"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Footer", "SWFooter"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "FooterFont", "SWFooterFont"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "FooterColor", "SWFooterColor"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "FooterAlignment", "SWFooterAlignment"}},
    {"DlgSetupWindow", {"SETUP_WINDOW", "Footer3D", "SWFooter3D"}},
};
