/*
 * Holds two fixed tables of reference text. variableNotes pairs each variable the setup sets by
 * itself, rather than through a script key, with what it holds and when it is set. choiceNotes
 * lists each page, button or command-line option that changes variables, the variables it sets and
 * what they receive. Both are built once, on the first call, as function-local statics and
 * returned by reference, so every call sees the same vectors and they last until the program ends.
 * Backticks inside the texts mark key, variable and option names.
 */
#include "setupkit/reference/KeyNotes.h"

// The variables no key gives, and what the pages and the command line set.

const std::vector<VariableNote>& variableNotes() {
    // Each entry is a variable's name without its percent signs (%AppDir% in a script is AppDir
    // here), followed by its description. The entries keep the order written here.
    static const std::vector<VariableNote> notes = {
        {"ProgramFiles",
         "The Program Files folder (`ProgramFilesDir` of the registry, else C:\\Program Files); set before the "
         "script is read, so that its values may name it."},
        {"CommonFiles",
         "The Common Files folder (`CommonFilesDir` of the registry, else C:\\Program Files\\Common Files); set "
         "after [GENERAL_INFO] and before `DefaultInstallationPath` is read."},
        {"SetupDir",
         "The folder setup read Setup.ini from: that of setup.exe, or for a setup that is one file the folder its "
         "parts are unpacked into."},
        {"WinDir", "The Windows folder."},
        {"WinSysDir", "The system folder."},
        {"TempDir", "The temporary folder, ending with a backslash."},
        {"Desktop", "The user's desktop."},
        {"StartUp", "The user's Startup folder of the Start menu."},
        {"StartMenu", "The user's Start menu."},
        {"StartMenuPrograms", "The user's Programs folder of the Start menu."},
        {"AppSCFolder",
         "`%StartMenuPrograms%\\%OutputProgramGroup%`: the user's program folder, following the name chosen."},
        {"CommonDesktop", "The desktop of all users (on Windows 95, 98 and ME the user's)."},
        {"CommonStartUp", "The Startup folder of all users (on Windows 95, 98 and ME the user's)."},
        {"CommonStartMenu", "The Start menu of all users (on Windows 95, 98 and ME the user's)."},
        {"CommonStartMenuPrograms", "The Programs folder of all users (on Windows 95, 98 and ME the user's)."},
        {"CommonAppSCFolder",
         "`%CommonStartMenuPrograms%\\%OutputProgramGroup%`: the program folder of all users, following the name "
         "chosen."},
        {"AppDir",
         "The installation folder: `DefaultInstallationPath` at first, then what the destination page, the "
         "reinstall question's No, an earlier version or `-t` sets. setup.log, setup.own and error.log go there, "
         "and the Add/Remove Programs entry names it as `InstallLocation` and looks for uninstall.exe in it."},
        {"DefaultDirectoryName",
         "The last part of `DefaultInstallationPath`, after its last backslash: the destination page adds it to a "
         "folder chosen with Browse."},
        {"OutputProgramGroup",
         "The program folder's name: `DefaultShortcutFolderName` at first, then what the program folder page, the "
         "reinstall question's No, an earlier version or `-g` sets. The application data record keeps it as "
         "`AppShortcutFolder`."},
        {"SourceDir",
         "The folder of setup.exe, or the one `-d` names; for a setup that is one file, the folder of that file "
         "(a path below it that names one of its parts reads the part). Set once the script is read: a value "
         "expanded while it is read keeps `%SourceDir%` as written."},
        {"Imitation", "`Y` in a dry run (`-i`), which changes nothing; not set otherwise."},
    };
    // A reference to the static, which callers may keep, since it is destroyed only when the
    // program exits.
    return notes;
}

const std::vector<ChoiceNote>& choiceNotes() {
    // Each entry gives the place where the choice is made, the variables it sets and what they
    // receive. An empty list, as for the user information and finish pages, records that the
    // choice sets no variable. The reinstall question and an earlier version both set the same
    // four variables.
    static const std::vector<ChoiceNote> notes = {
        {"the language page (Next, with another language chosen)",
         {"DefaultSetupLanguage"},
         "The language chosen; the texts of the pages that follow are read again from its file."},
        {"the user information page", {}, "Nothing: what the three boxes hold is not kept."},
        {"the destination page (Next)", {"AppDir"}, "The folder in the box, once it is a full folder."},
        {"the destination page (Back)", {"AppDir"}, "`DefaultInstallationPath` again."},
        {"the program folder page (Next)", {"OutputProgramGroup"}, "The name in the box, once it is not empty."},
        {"the program folder page (Back)", {"OutputProgramGroup"}, "`DefaultShortcutFolderName` again."},
        {"the finish page (Finish)",
         {},
         "No variable: its ticked boxes open `FinalReadmePathname` and start `Application_Pathname`."},
        {"the reinstall question (No)",
         {"DefaultInstallationPath", "AppDir", "DefaultShortcutFolderName", "OutputProgramGroup"},
         "The installation and program folders the earlier installation recorded in its application data record."},
        {"an earlier installation of another version (no question)",
         {"DefaultInstallationPath", "AppDir", "DefaultShortcutFolderName", "OutputProgramGroup"},
         "Its recorded folders, before the first page; the installation then takes it over."},
        {"`-t folder` (silent and quiet runs)", {"AppDir"}, "The folder, over the script's and an earlier version's."},
        {"`-g name` (silent and quiet runs)",
         {"OutputProgramGroup"},
         "The name, over the script's and an earlier version's."},
        {"`-d folder`", {"SourceDir"}, "The folder, in place of setup.exe's."},
        {"`-i`", {"Imitation"}, "`Y`: a dry run."},
    };
    return notes;
}
