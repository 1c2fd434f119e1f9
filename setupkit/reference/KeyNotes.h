#pragma once

#include <vector>

// What every key, section and variable of a setup is for, in the words an
// author reads in the reference (ReferenceDocument.h). The keys themselves
// come from the programs' own tables (ReferenceKeys.h); the notes only say
// what the tables cannot, and the tests keep the two in step.

struct KeyNote {
    const char* section;
    const char* key;
    // What the key does; for a text, where it shows (page, control, when).
    const char* note;
    // Script keys: what setup uses when the key is missing or empty (null:
    // nothing, the empty text). Language keys: the English text a new
    // setup's English.dat starts with (never null), free of any product's
    // name.
    const char* fallback;
};

// One note for each key of allScriptKeys() (ScriptKeys.h).
const std::vector<KeyNote>& scriptKeyNotes();
// One note for each key of a language file (languageKeys(), ReferenceKeys.h),
// in the order a language file lists them.
const std::vector<KeyNote>& languageKeyNotes();

struct SectionNote {
    const char* section;
    const char* note;
};
// What each section of Setup.ini is for, the record sections included. The
// script and the language files share three names (LICENSE_DIALOG,
// README_DIALOG, FINISH_DIALOG) for different things, hence two lists.
const std::vector<SectionNote>& scriptSectionNotes();
const std::vector<SectionNote>& languageSectionNotes();

struct FieldNote {
    const char* name;
    const char* note;
};
// A record section's line, field by field.
struct RecordSectionNote {
    const char* section;
    const char* line; // the line's form, its fields separated by commas
    std::vector<FieldNote> fields;
};
// One for each of kRecordSections (InstallPlan.h).
const std::vector<RecordSectionNote>& recordSectionNotes();

// A variable that no key of the script gives: a folder of the machine, a
// value setup derives from the script, or one it sets as it runs.
struct VariableNote {
    const char* name;
    const char* value; // what it holds and where from
};
// One for each of setupVariables() (ReferenceKeys.h).
const std::vector<VariableNote>& variableNotes();

// What a page, an answer or a switch of the command line sets.
struct ChoiceNote {
    const char* who;
    std::vector<const char*> variables; // empty: it sets none
    const char* note;
};
const std::vector<ChoiceNote>& choiceNotes();
