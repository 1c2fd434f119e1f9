/*
 * Builds the Markdown reference of Setup.ini and language files as one string. referenceDocument
 * writes a fixed introduction, then calls five writers in turn, each appending its part to the
 * same string: script keys, record sections, registry records, variables and language files. Each
 * writer takes its rows from lists such as scriptKeyRows, recordSectionsInOrder, setupVariables
 * and languageKeys, and its wording from the note tables, matched by section and key. A row whose
 * note is missing still appears, with kMissingNote. The registry part calls the record builders
 * themselves and prints the names and data they produce.
 */
#include "setupkit/reference/ReferenceDocument.h"

#include "setupkit/reference/KeyNotes.h"
#include "setupkit/reference/MarkdownTable.h"
#include "setupkit/reference/ReferenceKeys.h"

#include "base/log/UninstallLog.h"
#include "base/records/AddRemovePrograms.h"
#include "base/records/RegistryRecords.h"

#include <algorithm>

namespace {

// Shown in a cell that has nothing to name: a key with no variable, or a choice that sets none.
constexpr const char* kNone = "—";

// How setup reads a value of the kind, as an author writes it.
const char* valueKindText(ValueKind kind) {
    // Each enumerator listed returns its own text; the kMissingNote after the switch is reached
    // only by a value outside them.
    switch (kind) {
    case ValueKind::Text:
        return "text; `%Name%` expanded where it is used";
    case ValueKind::Switch:
        return "switch: on when it starts with `Y`, `y` or `1` (`true` is off)";
    case ValueKind::Flag:
        return "flag: on for `yes` or `true` in any case, or when it starts with `1` (`Y` is off); never expanded";
    case ValueKind::Number:
        return "decimal number, read up to the first other character";
    case ValueKind::Colour:
        return "colour: hexadecimal 0xBBGGRR, red in the lowest byte (`FF0000` is blue)";
    case ValueKind::Font:
        return "font: `Face,Height,Weight,Italic,Underline,StrikeOut`; a field counts only when a comma follows it "
               "(the last once five commas are there)";
    case ValueKind::Alignment:
        return "alignment by its first character: `1` centred, `2` right, anything else left";
    case ValueKind::Folder:
        return "folder, expanded once when the script is read";
    case ValueKind::Language:
        return "language: the name of a language file beside setup.exe, without `.dat`";
    case ValueKind::LanguageList:
        return "languages: names of language files, separated by commas";
    case ValueKind::ShownFile:
        return "text file, shown as it is: UTF-8 or UTF-16 after a byte-order mark, else in the language's code "
               "page";
    case ValueKind::Picture:
        return "picture file: bitmap, JPEG, GIF, icon or metafile";
    case ValueKind::OpenedFile:
        return "file or program, opened or started once the installation is over";
    case ValueKind::Command:
        return "command: `program,arguments,,show state,,no-wait`; show state 1 normal, 3 maximised, 7 minimised, "
               "missing hidden; no-wait other than 0 does not wait";
    }
    return kMissingNote;
}

// Searches linearly for the first note with both section and key equal. The pointer points into
// the vector passed in, so it stays valid only while that vector lives; nullptr means there is no
// note.
const KeyNote* keyNoteOf(const std::vector<KeyNote>& notes, const std::string& section, const std::string& key) {
    auto found = std::find_if(notes.begin(), notes.end(),
                              [&](const KeyNote& note) { return section == note.section && key == note.key; });
    return found == notes.end() ? nullptr : &*found;
}

// Returns a copy of the note's text, or kMissingNote when no section note has that name.
std::string sectionNoteOf(const std::vector<SectionNote>& notes, const std::string& section) {
    auto found =
        std::find_if(notes.begin(), notes.end(), [&](const SectionNote& note) { return section == note.section; });
    return found == notes.end() ? kMissingNote : found->note;
}

// A null variable gives kNone; "AppDir" gives %AppDir% inside a code span.
std::string variableCell(const char* variable) {
    return variable ? "`%" + std::string(variable) + "%`" : kNone;
}

std::string sectionHeading(const std::string& section) {
    return "### [" + section + "]\n\n";
}

// Walks scriptSections() in its order. For each section that has key rows, it writes the heading,
// the section note and one table whose rows keep the order of scriptKeyRows().
void writeScriptSections(std::string& out) {
    out += "## Setup.ini\n\n"
           "The script of the setup, beside setup.exe. The variable column names the variable a key's value is "
           "stored in, which texts and lines use as `%Name%`; a key without one is read where it is used. A value "
           "stored when not empty leaves its variable unset when it is missing or empty.\n\n";
    const std::vector<ScriptKeyRow> rows = scriptKeyRows();
    for (const std::string& section : scriptSections()) {
        bool hasKeys =
            std::any_of(rows.begin(), rows.end(), [&](const ScriptKeyRow& row) { return section == row.key.section; });
        if (!hasKeys) {
            continue; // a record section, described with its lines
        }
        out += sectionHeading(section) + sectionNoteOf(scriptSectionNotes(), section) + "\n\n";
        MarkdownTable table({"key", "variable", "value", "read", "default", "what it does"});
        for (const ScriptKeyRow& row : rows) {
            if (section != row.key.section) {
                continue;
            }
            const KeyNote* note = keyNoteOf(scriptKeyNotes(), row.key.section, row.key.key);
            // The default cell has three cases: the note's fallback when it has one, the word
            // empty when its fallback is null, and kMissingNote, as in the last cell, when the key
            // has no note at all.
            table.addRow({codeSpan(row.key.key), variableCell(row.key.variable), valueKindText(row.key.kind),
                          row.readWhen, note ? (note->fallback ? note->fallback : "empty") : kMissingNote,
                          note ? note->note : kMissingNote});
        }
        out += table.text();
    }
}

// Returns the first record note whose section matches, or nullptr when none does; it searches
// recordSectionNotes() again on every call.
const RecordSectionNote* recordNoteOf(const std::string& section) {
    const std::vector<RecordSectionNote>& notes = recordSectionNotes();
    auto found = std::find_if(notes.begin(), notes.end(),
                              [&](const RecordSectionNote& note) { return section == note.section; });
    return found == notes.end() ? nullptr : &*found;
}

// Two sections share a layout when their line texts are equal and their fields match one for one
// by name and note. The four-iterator std::equal also requires the same number of fields. The
// section names themselves are not compared.
bool sameLines(const RecordSectionNote& one, const RecordSectionNote& other) {
    return std::string(one.line) == other.line &&
           std::equal(one.fields.begin(), one.fields.end(), other.fields.begin(), other.fields.end(),
                      [](const FieldNote& a, const FieldNote& b) {
                          return std::string(a.name) == b.name && std::string(a.note) == b.note;
                      });
}

// Numbers recordSectionsInOrder() from 1. Then each section gets a heading, its note and its line,
// followed by either a field table or a pointer to an earlier section with the same layout.
void writeRecordSections(std::string& out) {
    out += "## Record sections of Setup.ini\n\n"
           "One line is one record, its fields separated by commas. A line is split at its commas first and each "
           "field is then expanded on its own, so a comma a variable holds stays in its field; in the folder, "
           "file, registry and file type sections `&comma;` writes a comma into a field. Blank lines are skipped, "
           "and there are no comments: a line such as `;...` is a record like any other. Lines that cannot be "
           "carried out are listed in error.log in the installation folder (folder lines excepted), and setup's "
           "`-l` lists every line with its outcome.\n\n"
           "An installation carries the sections out in this order:\n\n";
    const std::vector<std::string> sections = recordSectionsInOrder();
    for (std::size_t index = 0; index < sections.size(); ++index) {
        out += std::to_string(index + 1) + ". [" + sections[index] + "]\n";
    }
    out += "\n";
    // Holds the notes whose field table has been written, in order. A later section with the same
    // line and fields, say [B] after [A], gets "Its fields are those of [A]." instead of a second
    // table.
    std::vector<const RecordSectionNote*> written;
    for (const std::string& section : sections) {
        out += sectionHeading(section) + sectionNoteOf(scriptSectionNotes(), section) + "\n\n";
        const RecordSectionNote* note = recordNoteOf(section);
        // A section with no record note gets kMissingNote in place of its line and table, and is
        // not added to written.
        if (!note) {
            out += std::string(kMissingNote) + "\n\n";
            continue;
        }
        out += "Line: " + codeSpan(note->line) + "\n\n";
        auto earlier = std::find_if(written.begin(), written.end(),
                                    [&](const RecordSectionNote* other) { return sameLines(*note, *other); });
        if (earlier != written.end()) {
            out += "Its fields are those of [" + std::string((*earlier)->section) + "].\n\n";
            continue;
        }
        MarkdownTable table({"field", "what it holds"});
        for (const FieldNote& field : note->fields) {
            table.addRow({field.name, field.note});
        }
        out += table.text();
        // Only sections with their own table are added, so every back reference points at a table
        // that is in the output.
        written.push_back(note);
    }
}

// Puts each name in a code span and joins them with ", ", so A and B come out as the two spans
// separated by a comma.
std::string joinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + codeSpan(name);
    }
    return text;
}

void writeRegistryRecords(std::string& out) {
    out += "## What an installation records in the registry\n\n";

    // Takes the first line as the entry's key: its root and path name the key in the text and are
    // passed to the builders below.
    const RegistryRecord entryKey = decodeRegistryLine(kAddRemoveProgramsLines[0]);
    std::vector<std::string> entryValues;
    for (const char* line : kAddRemoveProgramsLines) {
        RegistryRecord record = decodeRegistryLine(line);
        if (record.kind == RegistryRecord::Value) {
            entryValues.push_back(record.name);
        }
    }
    // Only the names of the records come out of this call and the next two; the details, the size
    // 0 and the date given do not appear in the text. The names end up in this order: fixed lines,
    // details, estimated size, install date.
    AddRemoveProgramsDetails details{"version", "publisher", "folder", "icon", "command"};
    for (const RegistryRecord& record : addRemoveProgramsDetails(entryKey.path, details)) {
        entryValues.push_back(record.name);
    }
    entryValues.push_back(estimatedSizeRecord(entryKey.path, 0).name);
    entryValues.push_back(installDateRecord(entryKey.path, 2000, 1, 1).name);
    out += "The Add/Remove Programs entry, when `EnableUninstaller` is on: the key " +
           codeSpan(entryKey.rootText + "\\" + entryKey.path) + " with the values " + joinedNames(entryValues) +
           ". The keys of Setup.ini above say which of them they give.\n\n";

    // Passing the variable references as the inputs makes each data cell show the %Name% text it
    // is built from. The key shown is the last entry of data.keys, under HKLM.
    const ApplicationData data = applicationData("%CompanyName%", "%ProductName%", "%ProductVersion%", "%AppDir%",
                                                 "%OutputProgramGroup%", "%SetupDir%");
    out += "The application data record, by which a later setup finds this installation: the key " +
           codeSpan("HKLM\\" + data.keys.back()) + ", with these values (one that would be empty is left out):\n\n";
    MarkdownTable table({"value", "data"});
    for (const auto& [name, text] : data.values) {
        table.addRow({codeSpan(name), codeSpan(text)});
    }
    out += table.text();
}

// Lists every variable of setupVariables() in two passes: first those with a note, in the order of
// variableNotes(), then the rest with kMissingNote. A note for a name that setup does not set is
// left out.
void writeVariables(std::string& out) {
    out += "## Variables setup sets\n\n"
           "Besides the variables of the keys, setup sets these itself; texts and lines use them as `%Name%`.\n\n";
    const std::vector<std::string> generated = setupVariables();
    std::vector<std::string> listed;
    MarkdownTable table({"variable", "what it holds"});
    for (const VariableNote& note : variableNotes()) {
        if (std::find(generated.begin(), generated.end(), note.name) != generated.end()) {
            table.addRow({variableCell(note.name), note.value});
            listed.push_back(note.name);
        }
    }
    for (const std::string& name : generated) {
        if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
            table.addRow({variableCell(name.c_str()), kMissingNote});
        }
    }
    out += table.text();

    out += "### What the pages, the answers and the command line set\n\n";
    MarkdownTable choices({"who", "sets", "what"});
    // Joins each choice note's variables with ", " in code spans; a note that names none shows
    // kNone.
    for (const ChoiceNote& note : choiceNotes()) {
        std::string variables;
        for (const char* variable : note.variables) {
            variables += (variables.empty() ? "" : ", ") + variableCell(variable);
        }
        choices.addRow({note.who, variables.empty() ? kNone : variables, note.note});
    }
    out += choices.text();
}

// For each section of languageSections(), writes the heading, the section note and a table of its
// keys in languageKeys() order, with the notes taken from languageKeyNotes().
void writeLanguageSections(std::string& out) {
    out += "## Language files\n\n"
           "A language file is named after its language, `NAME.dat`, and lies beside setup.exe; "
           "`DefaultSetupLanguage` and `SetupLanguages` of Setup.ini name the languages. Setup reads the texts of "
           "the pages that are on as it reads the script, and reads them again from the new file when the user "
           "chooses another language on the language page. A text missing from the file leaves its control empty, "
           "or keeps the earlier language's text after such a change. A page expands the `%Name%` references of its "
           "texts when it shows them. The English texts are those a new setup's English.dat starts with.\n\n";
    const std::vector<LanguageKey> keys = languageKeys();
    for (const std::string& section : languageSections()) {
        out += sectionHeading(section) + sectionNoteOf(languageSectionNotes(), section) + "\n\n";
        MarkdownTable table({"key", "variable", "where it shows", "English text"});
        for (const LanguageKey& key : keys) {
            if (section != key.section) {
                continue;
            }
            const KeyNote* note = keyNoteOf(languageKeyNotes(), key.section, key.key);
            // The English cell is the fallback in a code span; codeSpan leaves the cell empty when
            // the fallback is empty.
            table.addRow({codeSpan(key.key), variableCell(key.variable), note ? note->note : kMissingNote,
                          note ? codeSpan(note->fallback) : kMissingNote});
        }
        out += table.text();
    }
}

} // namespace

std::string referenceDocument() {
    std::string out = "# Setup script and language file reference\n\n"
                      "Every key of Setup.ini and of a language file, every record line and every variable setup "
                      "sets itself. This file is written from the tables setup.exe, uninstall.exe and setupkit read "
                      "a setup with, and from the notes of `setupkit/reference`: change those, not this file. "
                      "`tests/setupkit/reference/ReferenceTest.cpp` fails while the two differ, and run with "
                      "`REGENERATE_REFERENCE=1` it writes the file anew.\n\n"
                      "Both kinds of file are read alike. Lines end with CR LF, and a last line without one is not "
                      "read. A section starts at the first `[NAME]` of its name and ends at the next line that "
                      "starts with `[`. A key is the text before a line's first `=`, compared exactly, case "
                      "included, and the first line with it wins. Nothing is trimmed: `Key = value` is no line of "
                      "`Key`. A value may name a variable as `%Name%`, which is put in when the value is used.\n\n";
    writeScriptSections(out);
    writeRecordSections(out);
    writeRegistryRecords(out);
    writeVariables(out);
    writeLanguageSections(out);
    // One line end at the end of the file.
    while (out.size() > 1 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') {
        out.pop_back();
    }
    return out;
}
