/*
 * Checks the generated reference against the tables setup reads from. Every script key, language
 * key, section, record section and variable must have exactly one note. The reference must walk
 * every script key and record section, each record line form must list its field names in order,
 * and choice notes may set only known variables. Further tests compare the English fallbacks with
 * the demo's English.dat and look for sample rows in referenceDocument. The last test compares the
 * document with the committed file and can rewrite it.
 */
#include "setupkit/reference/KeyNotes.h"
#include "setupkit/reference/ReferenceDocument.h"
#include "setupkit/reference/ReferenceKeys.h"

#include "base/records/InstallPlan.h"
#include "base/script/IniDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both paths are preprocessor macros supplied when this test is compiled.
const std::string kDemo = SETUP_DEMO_FOLDER;
const std::string kReferenceFile = SETUP_REFERENCE_FILE;

// Reads the whole file in binary mode, so CR LF line ends stay as they are for the byte
// comparison.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

using Names = std::vector<std::string>;

// Every name of the table has exactly one note, and every note names one of
// the table: a key added without its note, a note left over from a key
// that went, and a note written twice all fail.
void expectOneNoteEach(const Names& table, const Names& noted, const std::string& what) {
    // Counting with a map catches both faults: a name noted twice counts 2, and operator[] gives 0
    // for a table name with no note.
    std::map<std::string, int> notes;
    for (const std::string& name : noted) {
        ++notes[name];
    }
    for (const std::string& name : table) {
        EXPECT_EQ(notes[name], 1) << what << " " << name << " has " << notes[name] << " notes";
    }
    const std::set<std::string> known(table.begin(), table.end());
    // A table that names something twice shrinks when put into a set, so the sizes differ.
    EXPECT_EQ(known.size(), table.size()) << what << ": the tables name one twice";
    for (const std::string& name : noted) {
        EXPECT_TRUE(known.count(name)) << what << " " << name << " has a note but is in no table";
    }
}

// Builds section/key names so notes compare with the tables in the same form.
template <class Note> Names sectionAndKeyOf(const std::vector<Note>& notes) {
    Names names;
    for (const Note& note : notes) {
        names.push_back(std::string(note.section) + "/" + note.key);
    }
    return names;
}

template <class Note> Names sectionsOf(const std::vector<Note>& notes) {
    Names names;
    for (const Note& note : notes) {
        names.push_back(note.section);
    }
    return names;
}

Names variablesNoted() {
    Names names;
    for (const VariableNote& note : variableNotes()) {
        names.push_back(note.name);
    }
    return names;
}

TEST(ReferenceNotes, EveryNameOfTheTablesHasExactlyOneNote) {
    Names scriptKeys;
    for (const ScriptKey& key : allScriptKeys()) {
        scriptKeys.push_back(std::string(key.section) + "/" + key.key);
    }
    Names languageKeyNames;
    for (const LanguageKey& key : languageKeys()) {
        languageKeyNames.push_back(key.section + "/" + key.key);
    }
    Names recordSections;
    for (const RecordSection& section : kRecordSections) {
        recordSections.push_back(section.name);
    }
    const struct {
        const char* what;
        Names table;
        Names noted;
    } cases[] = {
        {"script key", scriptKeys, sectionAndKeyOf(scriptKeyNotes())},
        {"language key", languageKeyNames, sectionAndKeyOf(languageKeyNotes())},
        {"script section", scriptSections(), sectionsOf(scriptSectionNotes())},
        {"language section", languageSections(), sectionsOf(languageSectionNotes())},
        {"record section", recordSections, sectionsOf(recordSectionNotes())},
        {"variable", setupVariables(), variablesNoted()},
    };
    for (const auto& entry : cases) {
        expectOneNoteEach(entry.table, entry.noted, entry.what);
    }
}

TEST(ReferenceNotes, TheReferenceWalksEveryScriptKeyAndRecordSection) {
    Names walked;
    for (const ScriptKeyRow& row : scriptKeyRows()) {
        walked.push_back(std::string(row.key.section) + "/" + row.key.key);
    }
    Names keys;
    for (const ScriptKey& key : allScriptKeys()) {
        keys.push_back(std::string(key.section) + "/" + key.key);
    }
    // Both lists are sorted because the reference walks keys in its own order; only the set of
    // keys must match.
    std::sort(walked.begin(), walked.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(walked, keys);

    Names carriedOut = recordSectionsInOrder();
    Names recordSections;
    for (const RecordSection& section : kRecordSections) {
        recordSections.push_back(section.name);
    }
    std::sort(carriedOut.begin(), carriedOut.end());
    std::sort(recordSections.begin(), recordSections.end());
    EXPECT_EQ(carriedOut, recordSections);
}

// A record line's form names its fields in the order the field notes do.
TEST(ReferenceNotes, ARecordLineNamesItsFieldsInOrder) {
    for (const RecordSectionNote& note : recordSectionNotes()) {
        std::string names;
        for (const FieldNote& field : note.fields) {
            // Names are joined with commas, skipping "more fields", and must equal the line form
            // exactly. For fields a and b, the form must read a,b.
            if (std::string(field.name) != "more fields") {
                names += (names.empty() ? "" : ",") + std::string(field.name);
            }
        }
        EXPECT_EQ(names, note.line) << note.section;
    }
}

TEST(ReferenceNotes, WhatSetsAVariableNamesOneSetupKnows) {
    // Known variables are setup's own plus any a script key sets; a choice note naming anything
    // else fails.
    std::set<std::string> known;
    for (const std::string& name : setupVariables()) {
        known.insert(name);
    }
    for (const ScriptKey& key : allScriptKeys()) {
        if (key.variable) {
            known.insert(key.variable);
        }
    }
    for (const ChoiceNote& note : choiceNotes()) {
        for (const char* variable : note.variables) {
            EXPECT_TRUE(known.count(variable)) << note.who << " sets " << variable;
        }
    }
}

// The English texts are the demo's, and name no product: a new setup starts
// its English.dat with them.
TEST(ReferenceNotes, EnglishTextsAreTheDemosAndGeneric) {
    // No fallback may contain the demo's ProductName. Where English.dat has the key, its value
    // must equal the fallback.
    const IniDocument english(fileText(kDemo + "/English.dat"));
    std::string product;
    ASSERT_TRUE(IniDocument(fileText(kDemo + "/Setup.ini")).getValue("GENERAL_INFO", "ProductName", "", product));
    int compared = 0;
    for (const KeyNote& note : languageKeyNotes()) {
        ASSERT_NE(note.fallback, nullptr) << note.section << "/" << note.key;
        EXPECT_EQ(std::string(note.fallback).find(product), std::string::npos) << note.section << "/" << note.key;
        std::string demo;
        if (english.getValue(note.section, note.key, "", demo)) {
            EXPECT_EQ(note.fallback, demo) << note.section << "/" << note.key;
            ++compared;
        }
    }
    // Every key but the uninstaller's Progress, which the demo leaves out.
    EXPECT_EQ(compared, static_cast<int>(languageKeyNotes().size()) - 1);
}

// What the document takes from the tables, for keys of every kind of table.
TEST(ReferenceDocument, RowsComeFromTheTables) {
    // Each row is a fragment expected verbatim. The rows cover script keys with and without a
    // variable, language keys, variables, and the order record sections are carried out in.
    // Neither kMissingNote nor a CR may appear, so the document uses LF line ends only.
    const std::string document = referenceDocument();
    const char* rows[] = {
        "| `CopyrightNotice` | `%Copyright%` | text;",
        "| `SetupType` | `%SetupType%` | decimal number",
        "| `Bitmap_Pathname` | `%SplWBitmap_Pathname%` | picture file",
        "when `SplashWindow` (`%DlgSplashWindow%`) is on; stored when not empty",
        "| `BeforeInstall` | — | command:",
        "| `Show_ViewReadme_Checked` | — | flag:",
        "| `Static7` | `%TargetDirText7%` |",
        "| `31` | — |",
        "| `Progress` | — |",
        "| `%TempDir%` |",
        "| `%Imitation%` |",
        "1. [APPLICATION_FOLDERS]\n2. [APPLICATION_FILES]\n3. [SHARED_FOLDERS]",
        "Its fields are those of [APPLICATION_FILES].",
    };
    for (const char* row : rows) {
        EXPECT_NE(document.find(row), std::string::npos) << row;
    }
    EXPECT_EQ(document.find(kMissingNote), std::string::npos);
    EXPECT_EQ(document.find('\r'), std::string::npos);
}

// docs/reference.md is the document; REGENERATE_REFERENCE=1 writes it anew.
TEST(ReferenceDocument, CommittedFileIsUpToDate) {
    const std::string document = referenceDocument();
    // Writing happens before the comparison, so a regenerating run passes; any other value leaves
    // the file untouched.
    if (const char* regenerate = std::getenv("REGENERATE_REFERENCE"); regenerate && std::string(regenerate) == "1") {
        std::ofstream(kReferenceFile, std::ios::binary) << document;
    }
    EXPECT_TRUE(fileText(kReferenceFile) == document)
        << kReferenceFile << " is out of date: run setupkit_tests --gtest_filter='Reference*' with "
        << "REGENERATE_REFERENCE=1 to write it anew, and commit it";
}

} // namespace
