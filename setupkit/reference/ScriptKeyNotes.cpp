/*
 * Lists, for every Setup.ini key, a Markdown note on what setup does with it, and in a fourth
 * field either the text for a key that is left out or null. The whole list is one function-local
 * static vector returned by reference, built on the first call of scriptKeyNotes and the same
 * object on every call after that. Entries are grouped mostly by section, but
 * CustomDialogBitmap_Pathname of DIALOGS sits among the window entries, so vector order is not
 * strict section order. The three background texts share the font, alignment and shadow constants
 * below, so their nine entries read alike.
 */
#include "setupkit/reference/KeyNotes.h"

// What each key of Setup.ini does. The key, its variable, how its value is
// read and when are the tables' (ScriptKeys.h); these say what setup does
// with it and what it does without it.

namespace {

// The four settings of each of the background's three texts.
constexpr const char* kFontNote =
    "The text's font. The height is in pixels at 96 DPI (negative: the height of the letters) and grows with the "
    "screen's resolution.";
// This is the default given for all three font keys. It is a font name, then the height -12, which
// kFontNote says is negative and so is the letters' height at 96 DPI, then four more numbers.
constexpr const char* kDefaultFont = "Arial,-12,400,0,0,0";
// Shared by the three alignment keys, whose default text is "left".
constexpr const char* kAlignmentNote =
    "Where the text stands: 20 pixels (at 96 DPI) in from the left or the right edge, or centred.";
// Shared by the three 3D keys, whose default text is "off".
constexpr const char* kShadowNote = "On: the text has a black shadow 3 pixels (at 96 DPI) to its lower right.";

} // namespace

// The static is built on the first call, and C++ runs that construction once even when threads
// call at the same moment. The returned reference stays valid to the end of the program, so a
// caller may keep it rather than call again.
const std::vector<KeyNote>& scriptKeyNotes() {
    static const std::vector<KeyNote> notes = {
        {"GENERAL_INFO", "ProductName",
         "The product's name, `%ProductName%` in the texts of the pages and of the uninstaller. It names the "
         "Add/Remove Programs entry and, with the company and the version, the application data record by which a "
         "later setup finds this installation; setup.log starts with it (`Application_Name=`), and an installation "
         "takes over only a log of the same product.",
         nullptr},
        {"GENERAL_INFO", "CompanyName",
         "The maker's name: the company's key of the application data record, and `Publisher` of the Add/Remove "
         "Programs entry (left out when empty).",
         nullptr},
        {"GENERAL_INFO", "ProductVersion",
         "The version: the version's key of the application data record, so a setup of the same version asks the "
         "reinstall question and one of another version takes the earlier installation over; `DisplayVersion` of "
         "the Add/Remove Programs entry (left out when empty).",
         nullptr},
        {"GENERAL_INFO", "ProductDescription",
         "Not used by setup itself: texts show it as `%ProductDescription%` (the demo's background does).", nullptr},
        {"GENERAL_INFO", "ProductURL", "Not used by setup itself: texts show it as `%ProductURL%`.", nullptr},
        {"GENERAL_INFO", "CopyrightNotice", "Kept as `%Copyright%`, not `%CopyrightNotice%`; not used by setup itself.",
         nullptr},

        {"SETUP_INFO", "EnableUninstaller",
         "On: when the installation is over, setup writes the Add/Remove Programs entry, whose uninstall command is "
         "`\"%AppDir%\\uninstall.exe\"`, and before its first window it asks the reinstall question when this "
         "version is installed already (not in a silent or quiet run). The script installs `uninstall.exe` into "
         "`%AppDir%` itself. Besides what other keys give, the entry holds `InstallLocation` "
         "(`%AppDir%`), `QuietUninstallString` (the uninstall command with `-s`), `NoModify` and `NoRepair` (1), "
         "`EstimatedSize` (the KB of the files installed) and `InstallDate` (YYYYMMDD). setup.log is written "
         "either way.",
         "off: no Add/Remove Programs entry and no reinstall question"},
        {"SETUP_INFO", "AddRemoveProgramsDescription",
         "`DisplayName` of the Add/Remove Programs entry: the name Windows lists the product under. Without it "
         "the entry has no name, and Windows does not list it.",
         "none: no DisplayName is written"},
        {"SETUP_INFO", "AddRemoveProgramsIcon",
         "`DisplayIcon` of the Add/Remove Programs entry: an installed program or icon file, `path` or "
         "`path,index`; `,0` is added when no index ends it.",
         "%AppDir%\\uninstall.exe: the uninstaller's icon"},
        {"SETUP_INFO", "SetupType",
         "`1` (or `01`) makes the run silent: no splash, background, system check, reinstall question or page, only "
         "the progress window, with the folders of the script, of an earlier version, or of `-t` and `-g`; the "
         "restart question still comes when a file in use waits for the restart. Any other number runs the "
         "wizard.",
         "0: the wizard"},
        {"SETUP_INFO", "DefaultInstallationPath",
         "The installation folder offered: `%AppDir%` starts as it, the destination page shows it, and Back on that "
         "page goes back to it; `%DefaultDirectoryName%` is its last part. It must be a full folder below a drive "
         "or a share (`%ProgramFiles%\\Tool`): an empty, relative or root folder is refused before anything is "
         "changed, and the destination page waits for a full one.",
         "empty: refused"},
        {"SETUP_INFO", "DefaultShortcutFolderName",
         "The program folder offered, a folder of the Start menu's Programs: `%OutputProgramGroup%` starts as it, "
         "so `%AppSCFolder%` and `%CommonAppSCFolder%` end with it unless the program folder page changes it; that "
         "page selects it in its list, and its Back goes back to it.",
         "empty: the program folder page waits for a name"},
        {"SETUP_INFO", "DefaultSetupLanguage",
         "The language setup starts in: `NAME.dat` beside setup.exe is read first, and Setup.ini itself is read in "
         "that file's code page (unless it starts with a UTF-8 byte-order mark). The language page selects it, and "
         "sets it to the language chosen.",
         "English.dat, with the variable left unset"},
        {"SETUP_INFO", "SetupLanguages",
         "The languages the language page lists, in this order, each the name of a language file without `.dat`; "
         "`setupkit pack` copies each file.",
         "empty: the language page lists one empty line"},
        {"SETUP_INFO", "RequiredDiskSpace",
         "The space the installation needs, in KB: the destination page shows it beside the free space of the "
         "folder's drive and keeps Next disabled while there is less (measured when the page opens and after "
         "Browse, not while the user types). Not measured in a silent or quiet run.",
         "0: the page shows no space"},

        {"SYSTEM_REQUIREMENTS", "AnyWindows",
         "On: every Windows may install, and the other keys of the section are not looked at.", "off"},
        {"SYSTEM_REQUIREMENTS", "Windows95", "On: Windows 95 may install.", "off: warned or refused"},
        {"SYSTEM_REQUIREMENTS", "Windows98", "On: Windows 98 may install.", "off: warned or refused"},
        {"SYSTEM_REQUIREMENTS", "WindowsME", "On: Windows ME may install.", "off: warned or refused"},
        {"SYSTEM_REQUIREMENTS", "WindowsNT4", "On: Windows NT 4 and the NT versions before it may install.",
         "off: warned or refused"},
        {"SYSTEM_REQUIREMENTS", "Windows2000", "On: Windows 2000 (NT 5.0) may install.", "off: warned or refused"},
        {"SYSTEM_REQUIREMENTS", "WindowsXP", "On: Windows XP (NT 5.1) may install.", "off: warned or refused"},
        {"SYSTEM_REQUIREMENTS", "AbortInstallation",
         "On: a Windows that may not install is refused with STRINGS 21, and setup ends. Off: it gets the warning "
         "of STRINGS 22, and setup goes on.",
         "off: warn"},

        {"RUNAPPS", "RunBeforeInstall", "Turns `BeforeInstall` on.", "off"},
        {"RUNAPPS", "BeforeInstall",
         "The program or document started before the installation: after the reinstall question and before the "
         "first window, in silent, quiet and dry runs too. It is expanded when it starts: `%SourceDir%` is the "
         "setup's folder (a program beside setup.exe), and `%AppDir%` the installation folder as it stands before "
         "any page (the script's, an earlier installation's, or `-t`'s). Setup waits for it unless its no-wait field "
         "says otherwise; one that cannot start is "
         "passed over.",
         nullptr},
        {"RUNAPPS", "RunAfterInstall", "Turns `AfterInstall` on.", "off"},
        {"RUNAPPS", "AfterInstall",
         "The program or document started once every record line is done, before the finish page, expanded then "
         "(`%AppDir%` is the folder chosen); in a dry run too, but not after an installation that was cancelled or "
         "failed. Setup waits for it unless its no-wait field says otherwise; one that cannot start is passed over.",
         nullptr},
        {"RUNAPPS", "RunBeforeUninstall", "Turns `BeforeUninstall` on.", "off"},
        {"RUNAPPS", "BeforeUninstall",
         "The program the uninstaller starts after its question and before it removes anything, in the "
         "installation's folder. Expanded when the installation starts and written into setup.log as "
         "`BeforeUninstall=`; a program named without a folder is taken from the system folder or the Windows "
         "folder only.",
         nullptr},

        {"DIALOGS", "SplashWindow",
         "Shows `Bitmap_Pathname` of [SPLASH_WINDOW] for two seconds, before anything else (not in a silent run).",
         "off"},
        {"DIALOGS", "SetupWindow",
         "Shows the painted background of [SETUP_WINDOW], maximised behind the pages (not in a silent run).",
         "off: the pages stand on the desktop"},
        {"DIALOGS", "CustomDialogImage", "Puts `CustomDialogBitmap_Pathname` in place of the pages' side picture.",
         "off: the built-in picture"},
        {"DIALOGS", "LanguageDialog",
         "The language page, the first of all, listing `SetupLanguages`. The welcome page has a Back button only "
         "when it is on.",
         "off"},
        {"DIALOGS", "WelcomeDialog", "The welcome page: four paragraphs of greeting.", "off"},
        {"DIALOGS", "LicenseDialog",
         "The licence page: the file of `License_Pathname` of [LICENSE_DIALOG], with Yes to accept and No to leave.",
         "off"},
        {"DIALOGS", "ReadmeDialog", "The readme page: the file of `Readme_Pathname` of [README_DIALOG].", "off"},
        {"DIALOGS", "UserInfoDialog",
         "The user information page: three labelled boxes, whose contents setup neither checks nor keeps.", "off"},
        {"DIALOGS", "TargetDirectoryDialog", "The destination page, where the user may change `%AppDir%`.",
         "off: the default folder, or an earlier installation's"},
        {"DIALOGS", "ProgramGroupDialog", "The program folder page, where the user may change `%OutputProgramGroup%`.",
         "off: the default program folder, or an earlier installation's"},
        {"DIALOGS", "StartDialog", "The start page: the installation and program folders, before anything is changed.",
         "off"},
        {"DIALOGS", "FinishDialog", "The finish page, with the check boxes of [FINISH_DIALOG]; never in a silent run.",
         "off: nothing is opened or started at the end"},

        {"SPLASH_WINDOW", "Bitmap_Pathname",
         "The splash picture, shown at its natural size in the middle of the screen. One that does not load is "
         "passed over without a message.",
         nullptr},
        {"DIALOGS", "CustomDialogBitmap_Pathname",
         "The side picture of the language, welcome, user information, destination, program folder, start and "
         "finish pages: drawn at its natural size from the top-left corner of its frame (80 by 160 dialog units) "
         "and cut off at the frame's edges. One that does not load leaves the built-in picture.",
         "the built-in picture"},
        {"SETUP_WINDOW", "WindowTitle", "The title of setup's main window, which the taskbar shows.", nullptr},
        {"SETUP_WINDOW", "GradientFill",
         "On: the background is `ColorFrom` in its top quarter and then turns into `ColorTo` at the bottom. Off: it "
         "is `ColorFrom` all over.",
         "off"},
        {"SETUP_WINDOW", "ColorFrom", "The background's colour at the top, or all over without `GradientFill`.",
         "0: black"},
        {"SETUP_WINDOW", "ColorTo", "The background's colour at the bottom, with `GradientFill` only.", "0: black"},
        {"SETUP_WINDOW", "Heading", "The large text at the top of the background, 10 pixels (at 96 DPI) down.",
         nullptr},
        {"SETUP_WINDOW", "HeadingFont", kFontNote, kDefaultFont},
        {"SETUP_WINDOW", "HeadingColor", "The heading's colour.", "0: black"},
        {"SETUP_WINDOW", "HeadingAlignment", kAlignmentNote, "left"},
        {"SETUP_WINDOW", "Heading3D", kShadowNote, "off"},
        {"SETUP_WINDOW", "Subheading",
         "The text below the heading: a line of the heading's font and 20 pixels (at 96 DPI) from the top.", nullptr},
        {"SETUP_WINDOW", "SubheadingFont", kFontNote, kDefaultFont},
        {"SETUP_WINDOW", "SubheadingColor", "The subheading's colour.", "0: black"},
        {"SETUP_WINDOW", "SubheadingAlignment", kAlignmentNote, "left"},
        {"SETUP_WINDOW", "Subheading3D", kShadowNote, "off"},
        {"SETUP_WINDOW", "Footer", "The text at the bottom of the background, 10 pixels (at 96 DPI) above the edge.",
         nullptr},
        {"SETUP_WINDOW", "FooterFont", kFontNote, kDefaultFont},
        {"SETUP_WINDOW", "FooterColor", "The footer's colour.", "0: black"},
        {"SETUP_WINDOW", "FooterAlignment", kAlignmentNote, "left"},
        {"SETUP_WINDOW", "Footer3D", kShadowNote, "off"},

        {"LICENSE_DIALOG", "License_Pathname",
         "The text file the licence page shows in its box, read each time the page opens; one that cannot be read "
         "leaves the box empty.",
         "none: the box is empty"},
        {"README_DIALOG", "Readme_Pathname",
         "The text file the readme page shows in its box, read each time the page opens; one that cannot be read "
         "leaves the box empty.",
         "none: the box is empty"},

        {"FINISH_DIALOG", "Show_ViewReadme_CheckBox",
         "Shows the finish page's first check box (its text is `Check1`), which opens `Readme_Pathname` of this "
         "section.",
         "off: no box"},
        {"FINISH_DIALOG", "Show_ViewReadme_Checked", "The first check box starts ticked.", "off"},
        {"FINISH_DIALOG", "Readme_Pathname",
         "The document opened through the shell when the first box is ticked at Finish, as the user who started "
         "setup where the system allows; the program of the second box starts once its viewer has closed. Usually "
         "a file the installation made, such as `%AppDir%\\readme.txt`. Not in a dry run.",
         nullptr},
        {"FINISH_DIALOG", "Show_RunApplication_CheckBox",
         "Shows the finish page's second check box (its text is `Check2`), which starts `Application_Pathname`.",
         "off: no box"},
        {"FINISH_DIALOG", "Show_RunApplication_Checked", "The second check box starts ticked.", "off"},
        {"FINISH_DIALOG", "Application_Pathname",
         "The program started when the second box is ticked at Finish, as the user who started setup where the "
         "system allows: a path holding `.exe` (in lower case) starts as a process in its own folder, any other is "
         "opened through the shell. Setup does not wait for it. Not in a dry run.",
         nullptr},
    };
    // Every call returns this same vector. Being const, it never changes after it is built.
    return notes;
}
