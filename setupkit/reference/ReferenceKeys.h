#pragma once

#include "base/script/ScriptKeys.h"

#include <string>
#include <vector>

// The keys, sections and variables of a setup, taken from the tables the
// programs read them with, so that the reference lists exactly what setup
// reads.

// A key of Setup.ini and when setup reads it.
struct ScriptKeyRow {
    ScriptKey key;
    std::string readWhen;
};
// Every key of allScriptKeys(), table by table.
std::vector<ScriptKeyRow> scriptKeyRows();

// A key of a language file and the variable setup keeps it in; null when it
// is read from the file where it is used, or handed to the uninstaller.
struct LanguageKey {
    std::string section;
    std::string key;
    const char* variable;
};
// The code page, the numbered texts, every dialog text and the uninstaller's
// texts, in the order of their tables.
std::vector<LanguageKey> languageKeys();

// The sections in the order their keys come: for Setup.ini the record
// sections last.
std::vector<std::string> scriptSections();
std::vector<std::string> languageSections();

// The record sections in the order an installation carries them out: the
// plan's, which the installer follows.
std::vector<std::string> recordSectionsInOrder();

// The variables setup sets itself: those the context makes while it reads a
// script (the machine's folders and the values it derives), found by reading
// an empty script, and those it sets as it runs (kRunTimeVariables). Sorted.
std::vector<std::string> setupVariables();
