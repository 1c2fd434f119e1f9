#pragma once

#include "setupkit/checks/Finding.h"

#include "setupkit/checks/IniLines.h"

#include <map>
#include <string>
#include <vector>

// The sections and keys of a kind of file that setup reads.
struct FileGrammar {
    struct Section {
        bool records = false;          // lines are records, not keys
        std::vector<std::string> keys; // the keys read, for a section of keys
    };
    std::map<std::string, Section> sections;
};

// Setup.ini: the keys of the tables the script is read with, and the record
// sections.
FileGrammar scriptGrammar();
// A language file: the dialog texts, the numbered texts and the
// uninstaller's texts.
FileGrammar languageGrammar();

// How the file's lines fall into the sections setup reads: unknown sections
// and keys (with the nearest known name), sections and keys written twice
// (the first wins), lines that are no Key=Value line, and lines that belong
// to no section.
void checkLayout(const std::string& file, const IniLines& lines, const FileGrammar& grammar, Findings& findings);
