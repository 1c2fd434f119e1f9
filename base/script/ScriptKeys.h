#pragma once

#include <cstddef>
#include <vector>

// The keys of the setup script, by the table they are read from, with what
// each value holds. Whoever reads or checks a script uses these tables, so
// that the two never disagree.

// How setup takes a value, and so what an author may write there.
enum class ValueKind {
    Text,         // used as written, references expanded
    Switch,       // on when its expanded value starts with Y, y or 1
    Flag,         // on when it is "yes" or "true" in any case or starts with 1; never expanded
    Number,       // decimal, as strtoul reads it
    Colour,       // hexadecimal 0xBBGGRR, as strtoul reads it
    Font,         // Face,Height,Weight,Italic,Underline,StrikeOut
    Alignment,    // by its first character: 1 centred, 2 right, anything else left
    Folder,       // a folder path, expanded when the script is read
    Language,     // the name of a language file without ".dat"
    LanguageList, // names of language files, separated by commas
    ShownFile,    // a text file a page shows as it is
    Picture,      // a picture file
    OpenedFile,   // a program started or a document opened when the installation is over
    Command,      // "program,arguments,,show state,,no-wait"
};

struct ScriptKey {
    const char* section;
    const char* key;
    const char* variable; // the variable the value is stored in; null: read where it is used
    ValueKind kind;
};

// Each read only when the switch in front of it is on.
struct SwitchedKey {
    const char* condition; // a variable read as a switch
    ScriptKey key;
};

// Stored even when empty.
extern const ScriptKey kGeneralInfo[10];
// Stored when not empty.
extern const ScriptKey kRequirements[9];
extern const ScriptKey kPageSwitches[12];
extern const SwitchedKey kWindowSettings[21];

// The default installation folder and program folder: expanded once, when
// the script is read, and stored even when empty.
extern const ScriptKey kDefaultFolders[2];
// The language opened first and the languages the language page offers;
// stored when not empty.
extern const ScriptKey kLanguageKeys[2];
// The files of the licence and readme pages, read when their page is on.
extern const SwitchedKey kPageFiles[2];

// FINISH_DIALOG: a check box of the finish page, whether it starts ticked,
// and the file it opens. The two flags are read when the page is on, the
// others when the box is shown.
struct FinishBoxKeys {
    ScriptKey shown;
    ScriptKey ticked;
    ScriptKey file;
};
extern const FinishBoxKeys kViewReadmeBox;
extern const FinishBoxKeys kRunApplicationBox;

// RUNAPPS: a program and the flag that lets it run.
struct ProgramKeys {
    ScriptKey flag;
    ScriptKey command;
};
extern const ProgramKeys kProgramBeforeInstall;
extern const ProgramKeys kProgramAfterInstall;
extern const ProgramKeys kProgramBeforeUninstall;

// Every key above: each key of the script that setup reads, once.
std::vector<ScriptKey> allScriptKeys();

// The variables that name a file setup opens once the script is read (a
// page shows it, or the finish page opens or runs it); each exists only when
// the page or window that uses it is on.
extern const char* const kOpenedFileVariables[6];

// Variables that no file and no system fact gives: setup sets them as it
// runs, SourceDir to the folder of its files (or the folder of -d) and
// Imitation for a dry run (-i).
extern const char* const kRunTimeVariables[2];
