/*
 * Holds, for each key of a language file, its section, its key, a note on where its text shows and
 * the English text a new file starts with. writeLanguageSections in ReferenceDocument.cpp looks up
 * each key of languageKeys() here by section and key. It prints the third member as the "where it
 * shows" cell and the fourth, in a code span, as the "English text" cell. Which keys appear, and
 * in what order, comes from languageKeys() alone: an entry that no key matches is never printed,
 * and a key without an entry shows kMissingNote instead.
 */
#include "setupkit/reference/KeyNotes.h"

#include "base/log/UninstallTexts.h"
#include "base/script/DialogTexts.h"

// Where each text of a language file shows, and the English a new setup
// starts with: the demo's English.dat, and where the program has an English
// text of its own (the optional numbered texts, the uninstaller's), that one.
// Heights in lines are those of the page's font at its usual size.

const std::vector<KeyNote>& languageKeyNotes() {
    // A function-local static: it is built on the first call only, C++ runs that build once even
    // when threads call at the same time, and it lasts until the program ends, so the returned
    // reference and the pointers keyNoteOf takes into it stay valid. keyNoteOf stops at the first
    // match, so if a section and key pair were listed twice, only the earlier entry would show.
    // The fallbacks of STRINGS 30 and 31, and of UNINSTALL_DIALOG other than CodePage, come from
    // the constants and defaultUninstallText of the base headers, so the English shown is what
    // those give. An & in a button text, as in &Next >, marks its Windows access key and is
    // printed as written.
    static const std::vector<KeyNote> notes = {
        {"LANGUAGE", "CodePage",
         "The Windows code page the file is written in (1250 Central European, 1251 Cyrillic, 1252 Western "
         "European, 1254 Turkish, 65001 UTF-8, ...), so that its texts show right on a Windows of any code page; "
         "a UTF-8 byte-order mark at the start of the file makes it UTF-8 whatever this says. Without it the file "
         "is in the system's code page. Setup.ini is read in the code page of the default language's file.",
         "1252"},

        {"STRINGS", "1",
         "The caption of setup's message boxes: the system requirements' warning and refusal, and the note that an "
         "interrupted installation was undone.",
         "Setup"},
        {"STRINGS", "10", "The caption of the restart question at the end.", "Restart Windows"},
        {"STRINGS", "11",
         "The restart question, asked at the end when a file in use is replaced at the next restart; Yes restarts "
         "Windows.",
         "Setup has to restart Windows to finish the installation. Restart now?"},
        {"STRINGS", "21",
         "The box that refuses a Windows that may not install ([SYSTEM_REQUIREMENTS] with `AbortInstallation` on), "
         "before the first page; setup then ends. The first `%1` is the Windows version, such as Windows 98.",
         "%1 is not supported. Setup will now end."},
        {"STRINGS", "22",
         "The box that warns of a Windows that may not install ([SYSTEM_REQUIREMENTS] with `AbortInstallation` "
         "off), before the first page; setup goes on after it. The first `%1` is the Windows version.",
         "%1 is not supported. Do you want to continue?"},
        {"STRINGS", "30",
         "The box at the start when an earlier run was cut off (killed, a power cut) and setup has undone its "
         "changes. Optional: without it, the English text shows.",
         kInterruptedUndoneDefault},
        {"STRINGS", "31",
         "The progress window's status line while a cancelled or failed installation is undone. Optional: without "
         "it, the English text shows.",
         kUndoingChangesDefault},

        {"REINSTALL_DIALOG", "Dialog_Title", "The caption of the reinstall question.", "Setup"},
        {"REINSTALL_DIALOG", "Static1",
         "The reinstall question, above its three buttons: asked before the first window when the same product, "
         "company and version is installed already (`EnableUninstaller` on; never in a silent or quiet run).",
         "This version of %ProductName% is installed already. Remove it first?"},
        {"REINSTALL_DIALOG", "Yes",
         "The left button, the default: starts the uninstaller of the earlier installation (the uninstall command "
         "of its Add/Remove Programs entry, when it lies in that installation's folder), and setup ends. When it "
         "cannot be started, the box of `Error1` shows and the wizard goes on.",
         "&Remove"},
        {"REINSTALL_DIALOG", "No",
         "The middle button: installs over the earlier installation, with its installation and program folders as "
         "the defaults; one uninstall later removes both.",
         "&Install over it"},
        {"REINSTALL_DIALOG", "Cancel",
         "The right button, and Esc and the close box: setup ends and nothing is changed.", "Cancel"},
        {"REINSTALL_DIALOG", "Error1",
         "A warning box (caption Setup) when Yes cannot start the earlier uninstaller; the wizard goes on after it.",
         "The uninstaller could not be started."},

        {"LANGUAGE_DIALOG", "Dialog_Title", "The language page's caption.", "Language"},
        {"LANGUAGE_DIALOG", "Static1", "The prompt above the list of languages, beside the side picture (three lines).",
         "Choose the language of the installation."},
        {"LANGUAGE_DIALOG", "Next",
         "The button that goes on, in the language chosen (the default button, left of Cancel).", "&Next >"},
        {"LANGUAGE_DIALOG", "Cancel", "The bottom right button: asks the exit question.", "Cancel"},

        {"WELCOME_DIALOG", "Dialog_Title", "The welcome page's caption.", "Welcome"},
        {"WELCOME_DIALOG", "Static1", "The first paragraph, at the top beside the side picture (three lines).",
         "Welcome to the setup of %ProductName% %ProductVersion%."},
        {"WELCOME_DIALOG", "Static2", "The second paragraph, below the first (three lines).",
         "This program installs %ProductName% on your computer."},
        {"WELCOME_DIALOG", "Static3", "The third paragraph (four lines).",
         "Close all other programs before you go on."},
        {"WELCOME_DIALOG", "Static4", "The fourth paragraph, the last above the buttons (six lines).",
         "Click Next to continue."},
        {"WELCOME_DIALOG", "Back", "The button back to the language page, shown only when the language page is on.",
         "< &Back"},
        {"WELCOME_DIALOG", "Next", "The button to the next page (the default button).", "&Next >"},
        {"WELCOME_DIALOG", "Cancel", "The bottom right button: asks the exit question.", "Cancel"},

        {"LICENSE_DIALOG", "Dialog_Title", "The licence page's caption.", "Licence agreement"},
        {"LICENSE_DIALOG", "Static1", "The text at the top, right of the icon and above the licence (three lines).",
         "Please read the licence agreement of %ProductName%."},
        {"LICENSE_DIALOG", "Static2", "The question below the licence, above the buttons (three lines).",
         "Do you accept all the terms of the licence agreement? If you choose No, Setup will end."},
        {"LICENSE_DIALOG", "Back", "The button back to the page before.", "< &Back"},
        {"LICENSE_DIALOG", "Yes",
         "The button that accepts the licence and goes on, in Next's place; Enter does not press it.", "&Yes"},
        {"LICENSE_DIALOG", "No", "The bottom right button: asks the exit question.", "&No"},

        {"README_DIALOG", "Dialog_Title", "The readme page's caption.", "Read me"},
        {"README_DIALOG", "Static1", "The text at the top, right of the icon and above the readme (three lines).",
         "Please read the following information about %ProductName%."},
        {"README_DIALOG", "Back", "The button back to the page before.", "< &Back"},
        {"README_DIALOG", "Next", "The button to the next page (the default button).", "&Next >"},
        {"README_DIALOG", "Cancel", "The bottom right button: asks the exit question.", "Cancel"},

        {"USER_INFO_DIALOG", "Dialog_Title", "The user information page's caption.", "User information"},
        {"USER_INFO_DIALOG", "Static1", "The text at the top, above the three boxes (four lines).",
         "Please tell Setup who you are."},
        {"USER_INFO_DIALOG", "Static2",
         "The label left of the first box (one short line). What the boxes hold is neither checked nor kept.", "Name:"},
        {"USER_INFO_DIALOG", "Static3", "The label left of the second box (one short line).", "Company:"},
        {"USER_INFO_DIALOG", "Static4", "The label left of the third box (one short line).", "Serial number:"},
        {"USER_INFO_DIALOG", "Back", "The button back to the page before.", "< &Back"},
        {"USER_INFO_DIALOG", "Next", "The button to the next page (the default button).", "&Next >"},
        {"USER_INFO_DIALOG", "Cancel", "The bottom right button: asks the exit question.", "Cancel"},

        {"TARGET_DIRECTORY_DIALOG", "Dialog_Title", "The destination page's caption.", "Destination folder"},
        {"TARGET_DIRECTORY_DIALOG", "Static1", "The first text, at the top beside the side picture (three lines).",
         "Setup installs %ProductName% in this folder."},
        {"TARGET_DIRECTORY_DIALOG", "Static2", "The second text, below the first (three lines).",
         "To install it elsewhere, click Browse and choose another folder."},
        {"TARGET_DIRECTORY_DIALOG", "Static3", "The third text, below the second (three lines).", "Destination folder"},
        {"TARGET_DIRECTORY_DIALOG", "Static4", "The fourth text, right above the folder's box (three lines).",
         "The installation needs the space shown below on the folder's drive."},
        {"TARGET_DIRECTORY_DIALOG", "Static5",
         "The label left of the space the installation needs (`RequiredDiskSpace`, shown as 1450 KB), below the "
         "folder's box; hidden, with the numbers, when `RequiredDiskSpace` is 0 or missing. (There is no Static6: "
         "its place shows the number.)",
         "Space required:"},
        {"TARGET_DIRECTORY_DIALOG", "Static7",
         "The label left of the free space of the folder's drive, below Static5; hidden with it. Next stays "
         "disabled while the free space is less than the space required.",
         "Space available:"},
        {"TARGET_DIRECTORY_DIALOG", "Browse",
         "The button right of the space required, below the folder's box: opens the folder browser (the texts of "
         "CHOOSE_DIRECTORY_DIALOG); the folder chosen gets `%DefaultDirectoryName%` added.",
         "B&rowse..."},
        {"TARGET_DIRECTORY_DIALOG", "Back",
         "The button back to the page before; the folder goes back to `DefaultInstallationPath`.", "< &Back"},
        {"TARGET_DIRECTORY_DIALOG", "Next",
         "The button that takes the folder in the box and goes on; it does nothing until the box holds a full "
         "folder such as C:\\Tool.",
         "&Next >"},
        {"TARGET_DIRECTORY_DIALOG", "Cancel", "The bottom right button: asks the exit question.", "Cancel"},
        {"CHOOSE_DIRECTORY_DIALOG", "Dialog_Title", "The caption of the folder browser that Browse opens.",
         "Choose a folder"},
        {"CHOOSE_DIRECTORY_DIALOG", "Static1", "The prompt inside the folder browser, above its folders.",
         "Choose the folder to install %ProductName% in."},

        {"PROGRAM_GROUP_DIALOG", "Dialog_Title", "The program folder page's caption.", "Program folder"},
        {"PROGRAM_GROUP_DIALOG", "Static1", "The text at the top beside the side picture (four lines).",
         "Setup adds the program's shortcuts to this folder of the Start menu."},
        {"PROGRAM_GROUP_DIALOG", "Static2", "The label above the box with the program folder's name (one line).",
         "Program folder:"},
        {"PROGRAM_GROUP_DIALOG", "Static3",
         "The label above the list of the folders the Start menu's Programs holds already (one line); choosing one "
         "puts its name in the box.",
         "Existing folders:"},
        {"PROGRAM_GROUP_DIALOG", "Back",
         "The button back to the page before; the name goes back to `DefaultShortcutFolderName`.", "< &Back"},
        {"PROGRAM_GROUP_DIALOG", "Next",
         "The button that takes the name in the box and goes on; it does nothing while the box is empty.", "&Next >"},
        {"PROGRAM_GROUP_DIALOG", "Cancel", "The bottom right button: asks the exit question.", "Cancel"},

        {"START_DIALOG", "Dialog_Title", "The start page's caption.", "Ready to install"},
        {"START_DIALOG", "Static1", "The text at the top beside the side picture (five lines).",
         "Setup is ready to install %ProductName%."},
        {"START_DIALOG", "Static2", "The label above the summary box (one line).",
         "Click Next to start the installation."},
        {"START_DIALOG", "String1", "The summary's first heading, with the installation folder on the line below it.",
         "Destination folder:"},
        {"START_DIALOG", "String2",
         "The summary's second heading, after an empty line, with the program folder on the line below it.",
         "Program folder:"},
        {"START_DIALOG", "Back", "The button back to the page before.", "< &Back"},
        {"START_DIALOG", "Next", "The button that starts the installation (the default button).", "&Next >"},
        {"START_DIALOG", "Cancel", "The bottom right button: asks the exit question.", "Cancel"},

        {"PROCESS_DIALOG", "Dialog_Title",
         "The caption of the progress window, shown while the installation runs (in a silent run too).", "Installing"},
        {"PROCESS_DIALOG", "Cancel",
         "The button below the progress bar: asks the exit question; leaving undoes what the installation did so "
         "far (STRINGS 31 shows meanwhile).",
         "Cancel"},

        {"FINISH_DIALOG", "Dialog_Title", "The finish page's caption.", "Setup complete"},
        {"FINISH_DIALOG", "Static1", "The text at the top beside the side picture, above the check boxes (five lines).",
         "%ProductName% has been installed."},
        {"FINISH_DIALOG", "Static2", "The text below the check boxes (nine lines).", "Click Finish to end the setup."},
        {"FINISH_DIALOG", "Check1",
         "The first check box: opens the readme (`Readme_Pathname` of [FINISH_DIALOG] in Setup.ini) after Finish; "
         "shown only when `Show_ViewReadme_CheckBox` is on.",
         "View the readme file"},
        {"FINISH_DIALOG", "Check2",
         "The second check box: starts the application (`Application_Pathname`) after Finish; shown only when "
         "`Show_RunApplication_CheckBox` is on.",
         "Start %ProductName%"},
        {"FINISH_DIALOG", "Back", "The Back button, always disabled: the way back closes once the files are in.",
         "< &Back"},
        {"FINISH_DIALOG", "Finish",
         "The button that ends setup and does what the ticked boxes say; the only way out (Esc does nothing).",
         "&Finish"},

        {"EXIT_SETUP_DIALOG", "Dialog_Title",
         "The caption of the exit question, asked by Cancel, by the licence page's No, and by Esc or the close box "
         "of every page but the finish page. Its texts are read only when at least one page is on.",
         "Exit Setup"},
        {"EXIT_SETUP_DIALOG", "Static1", "The first text (two lines).", "Setup is not complete."},
        {"EXIT_SETUP_DIALOG", "Static2", "The second text (two lines).",
         "If you leave now, %ProductName% will not be installed."},
        {"EXIT_SETUP_DIALOG", "Static3", "The third text, above the buttons (four lines).",
         "You can run Setup again later to install it."},
        {"EXIT_SETUP_DIALOG", "Resume",
         "The left button: back to the page as it was; on the progress window the installation goes on.", "&Resume"},
        {"EXIT_SETUP_DIALOG", "Exit",
         "The right button, the default, and Esc: setup ends; on the progress window what was installed so far is "
         "undone first.",
         "E&xit Setup"},

        {"UNINSTALL_DIALOG", "Dialog_Title", "The caption of every window and box of the uninstaller.",
         defaultUninstallText(UninstallText::Title)},
        {"UNINSTALL_DIALOG", "Static1",
         "The uninstaller's question before it changes anything (not when it runs silently); No changes nothing.",
         defaultUninstallText(UninstallText::Question)},
        {"UNINSTALL_DIALOG", "Yes", "The Yes button of the uninstaller's questions.",
         defaultUninstallText(UninstallText::Yes)},
        {"UNINSTALL_DIALOG", "No", "The No button of the uninstaller's questions.",
         defaultUninstallText(UninstallText::No)},
        {"UNINSTALL_DIALOG", "CodePage",
         "The code page of these texts, which the uninstaller reads from setup.log: write the file's own, and keep "
         "it among the section's first 13 lines, which are all setup.log gets.",
         "1252"},
        {"UNINSTALL_DIALOG", "Done", "The uninstaller's result when everything was removed.",
         defaultUninstallText(UninstallText::Done)},
        {"UNINSTALL_DIALOG", "ItemsLeft",
         "Heads the uninstaller's result when items were left, listed below it each with its reason in brackets.",
         defaultUninstallText(UninstallText::ItemsLeft)},
        {"UNINSTALL_DIALOG", "SharedQuestion",
         "Asks whether to remove a shared file no program counts any more; `%1` is its path, and No is the "
         "default.",
         defaultUninstallText(UninstallText::SharedQuestion)},
        {"UNINSTALL_DIALOG", "NoToAll",
         "The third button of the shared-file question: keeps this file and every one asked about after it.",
         defaultUninstallText(UninstallText::NoToAll)},
        {"UNINSTALL_DIALOG", "Restart",
         "Asked at the end when files in use go at the next restart; Yes restarts Windows.",
         defaultUninstallText(UninstallText::Restart)},
        {"UNINSTALL_DIALOG", "NotEmpty", "A left item's reason: a folder or key that holds other items.",
         defaultUninstallText(UninstallText::NotEmpty)},
        {"UNINSTALL_DIALOG", "Kept",
         "A left item's reason: kept on purpose (a shared file kept or without a count, or a place the uninstaller "
         "never touches).",
         defaultUninstallText(UninstallText::Kept)},
        {"UNINSTALL_DIALOG", "Failed", "A left item's reason: it could not be removed.",
         defaultUninstallText(UninstallText::Failed)},
        {"UNINSTALL_DIALOG", "Progress",
         "The text of the uninstaller's progress window. setup.log gets only the section's first 13 lines, one "
         "fewer than the 13 texts and `CodePage`: the demo's files leave this text out, and the uninstaller shows "
         "its English one.",
         defaultUninstallText(UninstallText::Progress)},
    };
    // The same const vector is returned on every call and never changes after it is built, so
    // every lookup sees the same entries in the order written above.
    return notes;
}
