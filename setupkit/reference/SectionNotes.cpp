/*
 * Holds the notes on each section of Setup.ini and of a language file, and on each field of the
 * record lines. scriptSectionNotes and languageSectionNotes each return a function-local static
 * list of section name and text, built on the first call. recordSectionNotes pairs each record
 * section with the comma-joined names of its fields and the notes for those fields. The field
 * tables are shared: the three folder sections use one and the three file sections another, so a
 * change to one note shows under all three sections.
 */
#include "setupkit/reference/KeyNotes.h"

// What each section of the script and of a language file is for, and the
// fields of the record lines.

const std::vector<SectionNote>& scriptSectionNotes() {
    // Key sections come first, in the same order as the entries of scriptKeyNotes, then the record
    // sections, in the same order as recordSectionNotes. LICENSE_DIALOG, README_DIALOG and
    // FINISH_DIALOG have a note here and another in languageSectionNotes. That is because the same
    // name is a section of both files, and each note points to its counterpart.
    static const std::vector<SectionNote> notes = {
        {"GENERAL_INFO",
         "The product: its name, maker and version, which name its Add/Remove Programs entry and its application "
         "data record, and texts the pages may show."},
        {"SETUP_INFO",
         "How the installation runs: the uninstaller and its Add/Remove Programs entry, silent or with the wizard, "
         "the folders offered, the languages, and the space needed."},
        {"SYSTEM_REQUIREMENTS",
         "The versions of Windows that may install, checked once after the background shows and before the first "
         "page (not in a silent or quiet run). A Windows after XP is none of the versions named, and is neither "
         "warned about nor refused."},
        {"RUNAPPS",
         "Programs started before and after the installation, and by the uninstaller before it removes anything. "
         "Each command is read only when its flag is on."},
        {"DIALOGS",
         "The windows and pages the wizard shows, in this order: splash, background, language, welcome, licence, "
         "readme, user information, destination, program folder, start, the progress window (always) and finish; "
         "and the pages' side picture."},
        {"SPLASH_WINDOW", "The picture shown before anything else."},
        {"SETUP_WINDOW", "The painted background behind the pages: its title, its colours and its three texts."},
        {"LICENSE_DIALOG", "The licence page's file. Its texts are in the language file's section of the same name."},
        {"README_DIALOG", "The readme page's file. Its texts are in the language file's section of the same name."},
        {"FINISH_DIALOG",
         "The finish page's two check boxes and what they open or start. Their texts are in the language file's "
         "section of the same name."},
        {"APPLICATION_FOLDERS",
         "Folders made for the application. Those made are listed under [APPDIR] of setup.log; the uninstaller "
         "removes each when it is empty."},
        {"SHARED_FOLDERS",
         "Folders made for shared files. Those made are listed under [APPFOLDERS] of setup.log; the uninstaller "
         "removes each when it is empty."},
        {"SYSTEM_FOLDERS",
         "Folders made for system files. Those made are listed under [APPFOLDERS] of setup.log; the uninstaller "
         "removes each when it is empty."},
        {"APPLICATION_FILES",
         "The application's files, from setup.zip. They are listed under [APPFILES] of setup.log, and the "
         "uninstaller removes them."},
        {"SHARED_FILES",
         "Files other programs may use too. They are listed under [SHAREDFILES] of setup.log: the uninstaller "
         "removes one only when no other program counts on it in SharedDLLs (flag 4 counts this one), and asks "
         "first; one without a count stays."},
        {"SYSTEM_FILES",
         "Files for the system's folders. They are listed under [STDFILES] of setup.log, which the uninstaller "
         "treats as shared files: one without a count in SharedDLLs (flag 4) stays."},
        {"REGISTRY_ENTRIES",
         "Registry keys and values. A key a line makes is listed under [REGENTRY] of setup.log, and the "
         "uninstaller removes it; a value set in a key that was there gets its earlier data back."},
        {"FILE_TYPES",
         "File types below HKEY_CLASSES_ROOT: an extension, its document type with a description, an open command "
         "and an icon. An extension the machine has already is left as it is."},
        {"SHORTCUTS",
         "Shortcuts: shell links (.lnk) to programs and documents, and Internet shortcuts (.url). Each file and "
         "each folder made for it is listed in setup.log. A field holds no comma: `&comma;` stays as written."},
        {"INI_FILES",
         "Entries of INI files, written through the system's profile functions. They are not listed in setup.log: "
         "the uninstaller puts back each entry's earlier text, or removes it, from setup.own. A field holds no comma: "
         "`&comma;` stays as written."},
    };
    // Built once; every later call returns this same vector.
    return notes;
}

const std::vector<SectionNote>& languageSectionNotes() {
    // Sections follow the language file: what it is written in, the numbered texts, one section
    // per window or page, and last the uninstaller's texts. STRINGS and UNINSTALL_DIALOG are the
    // only ones whose notes describe how missing texts are treated.
    static const std::vector<SectionNote> notes = {
        {"LANGUAGE", "What the file is written in."},
        {"STRINGS",
         "Numbered texts of setup's message boxes and progress window, read from the current language's file when "
         "they are needed and never expanded: `%ProductName%` shows as written. A missing one is empty, but for "
         "the optional ones."},
        {"REINSTALL_DIALOG", "The reinstall question. Read from the first language's file only."},
        {"LANGUAGE_DIALOG", "The language page. Read from the first language's file only."},
        {"WELCOME_DIALOG", "The welcome page."},
        {"LICENSE_DIALOG", "The licence page. The file it shows is `License_Pathname` of Setup.ini."},
        {"README_DIALOG", "The readme page. The file it shows is `Readme_Pathname` of Setup.ini."},
        {"USER_INFO_DIALOG", "The user information page."},
        {"TARGET_DIRECTORY_DIALOG", "The destination page, where the installation folder is chosen."},
        {"CHOOSE_DIRECTORY_DIALOG", "The folder browser that the destination page's Browse opens."},
        {"PROGRAM_GROUP_DIALOG", "The program folder page, where the Start menu folder is chosen."},
        {"START_DIALOG", "The start page, the last before anything is changed."},
        {"PROCESS_DIALOG", "The progress window. Read whatever the pages."},
        {"FINISH_DIALOG", "The finish page. Its check boxes are set in [FINISH_DIALOG] of Setup.ini."},
        {"EXIT_SETUP_DIALOG", "The exit question."},
        {"UNINSTALL_DIALOG",
         "The uninstaller's texts. Setup copies the section's first 13 lines as they stand into setup.log, where "
         "the uninstaller reads them; it puts the product's name in for `%ProductName%`, expands nothing else, and "
         "shows its English text for any text missing."},
    };
    return notes;
}

namespace {

// The layout for folder sections names only "folder", so "more fields" is the one note not in the
// layout string; it covers anything after the first field on a line.
const std::vector<FieldNote> kFolderFields = {
    {"folder", "The full path of a folder, made with every folder above it that is missing; one trailing backslash is "
               "allowed. A folder that is there already counts as done."},
    {"more fields", "Ignored."},
};

// Shared by all three file sections. The names are those of the layout
// "id,entry,target,flags,mode" in the same order, so a field added to one should be added to the
// other. In the mode note, 5 tries the version rule of 1 and otherwise falls back to the time rule
// of 3.
const std::vector<FieldNote> kFileFields = {
    {"id", "Not read by setup: any text without a comma, such as the line's number, which shows only where the whole "
           "line does (setup's `-l` log). It must be there, as the entry is the second field: a line of fewer than "
           "three fields installs nothing and is an error.log line."},
    {"entry", "The file's name in setup.zip, with `\\` or `/` between folders; found whatever the case of its ASCII "
              "letters."},
    {"target",
     "The full path the file is installed as. Its folder is made when missing (only that folder is listed in "
     "setup.log); a path longer than 259 characters fails. A file in use is replaced at the next restart, and "
     "the user is asked to restart at the end."},
    {"flags", "Decimal, the sum of: 2 registers the file as a component (`Regsvr32 /s`) once it is installed, and the "
              "uninstaller unregisters it; 4 raises the file's count in SharedDLLs; 8 leaves the file, and its "
              "registration, out of setup.log, so the uninstaller leaves it. Missing: 0."},
    {"mode",
     "When the target is there already: 0 replaces it always; 1 when the new file's version is the same or newer; "
     "2 when it is newer; 3 when the new file's time is the same or later; 4 when it is later; 5 as 1, else as 3; "
     "6 as 2, else as 4; any other number never. A version test needs both files' version information, a time "
     "test both times. A file kept counts as installed: it is listed, counted and registered all the same. "
     "Missing: 0."},
};

// Used only by REGISTRY_ENTRIES. A `key` line stops after root and path, so name, type and data
// apply to `value` lines alone. As the data note says, a `d` value written `10` is read as
// hexadecimal and gives 16.
const std::vector<FieldNote> kRegistryFields = {
    {"record", "`key` makes a key and has only the next two fields; `value` writes a value. In lower case."},
    {"root", "`HKCR`, `HKCU`, `HKLM` or `HKU`, in upper case."},
    {"path", "The key below the root, without a leading backslash. A `key` line makes it with every missing level "
             "above it, and setup.log lists it when the line made it (a key that was there stays at the uninstall). A "
             "`value` line writes into a key that must be there already."},
    {"name", "`value` lines: the value's name; `(Default)` or empty for the key's default value."},
    {"type", "`value` lines: by its first letter, in either case: `s` a string, `d` a number (DWORD), `b` bytes "
             "(binary)."},
    {"data", "`value` lines: the text for `s`; for `d` a hexadecimal number (`10` is 16); for `b` hexadecimal bytes "
             "separated by blanks (`4d 5a 90 00`). Empty data writes nothing."},
};

// FILE_TYPES fields. The last two are optional but still named in the six-name layout.
const std::vector<FieldNote> kFileTypeFields = {
    {"extension",
     "The extension's key, with its dot (`.txt`); its default value names the type. An extension the machine "
     "has already makes the line do nothing."},
    {"type", "The document type's key, such as `Tool.Document`."},
    {"description", "The type's default value: the name Windows shows for such files."},
    {"open command",
     "The default value of the type's `shell\\open\\command`, such as `\"%AppDir%\\tool.exe\" \"%1\"`."},
    {"icon file", "Optional: the file of the type's icon, in the type's `DefaultIcon`."},
    {"icon index", "Optional: the icon's index in that file, added after a comma."},
};

// Eight fields for SHORTCUTS. Every field after target applies to shell links only.
const std::vector<FieldNote> kShortcutFields = {
    {"type", "By its first character, in lower case: `s` a shell link (.lnk), `i` or `w` an Internet shortcut (.url)."},
    {"link path",
     "The shortcut's full path without its extension, such as `%AppSCFolder%\\Tool`; expanded once more. The "
     "folder is made when missing."},
    {"target",
     "A shell link's program or document (expanded once more), or the Internet shortcut's address (one without "
     "a scheme gets the default one)."},
    {"arguments", "Shell links: the program's arguments."},
    {"icon file", "Shell links: the file of the shortcut's icon."},
    {"icon index", "Shell links: the icon's index in that file, decimal; used only with an icon file."},
    {"show state", "Shell links: how the window opens, decimal: 1 normal, 3 maximised, 7 minimised."},
    {"working folder", "Shell links: the folder the program starts in."},
};

// INI_FILES fields. The SHORTCUTS and INI_FILES section notes both say that `&comma;` is not
// turned into a comma, so a value cannot hold one.
const std::vector<FieldNote> kIniFields = {
    {"file",
     "The INI file; a name without a folder is in the Windows folder. Empty: the line does nothing, and counts as "
     "failed."},
    {"section", "The section, without brackets; made when missing."},
    {"key", "The key."},
    {"value", "The text written; it ends at the next comma."},
};

} // namespace

// One entry per record section, in the same order as the record sections of scriptSectionNotes.
// The second field is the line's layout as an author writes it, and its names match those of the
// field table in the same order.
const std::vector<RecordSectionNote>& recordSectionNotes() {
    static const std::vector<RecordSectionNote> notes = {
        {"APPLICATION_FOLDERS", "folder", kFolderFields},
        {"SHARED_FOLDERS", "folder", kFolderFields},
        {"SYSTEM_FOLDERS", "folder", kFolderFields},
        {"APPLICATION_FILES", "id,entry,target,flags,mode", kFileFields},
        {"SHARED_FILES", "id,entry,target,flags,mode", kFileFields},
        {"SYSTEM_FILES", "id,entry,target,flags,mode", kFileFields},
        {"REGISTRY_ENTRIES", "record,root,path,name,type,data", kRegistryFields},
        {"FILE_TYPES", "extension,type,description,open command,icon file,icon index", kFileTypeFields},
        {"SHORTCUTS", "type,link path,target,arguments,icon file,icon index,show state,working folder",
         kShortcutFields},
        {"INI_FILES", "file,section,key,value", kIniFields},
    };
    return notes;
}
