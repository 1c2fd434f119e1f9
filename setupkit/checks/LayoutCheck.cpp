/*
 * Checks the layout of a setup file against a FileGrammar of known sections and keys. It reports
 * unknown or repeated section headers, lines that are not Key=Value, unknown or repeated keys, and
 * lines setup never reads because they lie outside any section. A small slip from a known name
 * counts as an error and a looser mismatch as a warning. scriptGrammar and languageGrammar build
 * the grammars from the key tables, and checkLayout runs a LayoutCheck over one file. All
 * positions come from IniLines, so every finding names the physical line an editor shows.
 */
#include "setupkit/checks/LayoutCheck.h"

#include "setupkit/checks/CheckText.h"
#include "setupkit/checks/NearestName.h"

#include "base/log/UninstallTexts.h"
#include "base/records/InstallPlan.h"
#include "base/script/DialogTexts.h"
#include "base/script/ScriptKeys.h"
#include "base/text/TextCodePage.h"

#include <algorithm>
#include <set>

namespace {

void addKey(FileGrammar& grammar, const std::string& section, const std::string& key) {
    // operator[] creates the section the first time it is used, and a key is added only once.
    std::vector<std::string>& keys = grammar.sections[section].keys;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.push_back(key);
    }
}

// Names come in the map's sorted order and serve as the candidate list for closeName and
// nearestName.
std::vector<std::string> namesOf(const std::map<std::string, FileGrammar::Section>& sections) {
    std::vector<std::string> names;
    for (const auto& section : sections) {
        names.push_back(section.first);
    }
    return names;
}

// The text before the first '=', or the whole line when it has none.
std::string keyOf(const std::string& line) {
    return line.substr(0, line.find('='));
}

// Example: didYouMean("DIALOGS", "[", "]") gives "did you mean [DIALOGS]?", and an empty nearest
// gives an empty hint.
std::string didYouMean(const std::string& nearest, const std::string& before = "", const std::string& after = "") {
    return nearest.empty() ? "" : "did you mean " + before + nearest + after + "?";
}

class LayoutCheck {
public:
    LayoutCheck(const std::string& file, const IniLines& lines, const FileGrammar& grammar, Findings& findings)
        : file(file), lines(lines), grammar(grammar), findings(findings) {}

    void run() {
        // Headers are checked first, then the keys of each section not flagged as records, and
        // finally the lines outside sections. checkLinesOutside fills readHeaders itself before it
        // uses it.
        for (const IniLines::Header& header : lines.headers()) {
            checkHeader(header);
        }
        for (const auto& [name, section] : grammar.sections) {
            if (!section.records) {
                checkKeys(name, section);
            }
        }
        checkLinesOutside();
    }

private:
    void checkHeader(const IniLines::Header& header) {
        const bool known = grammar.sections.count(header.name) != 0;
        // An unread "[name]" that does not start its line gets no finding of its own.
        if (!header.read) {
            if (header.startsLine) {
                sectionAgain(header);
            }
            return;
        }
        // A close unknown name is an error because the section meant loses all its lines. With
        // nothing close it is a warning with a looser suggestion.
        if (!known && header.startsLine) {
            const std::vector<std::string> names = namesOf(grammar.sections);
            const std::string close = closeName(header.name, names);
            const std::string message = "unknown section [" + header.name + "]: setup reads no section of that name";
            if (!close.empty()) {
                findings.error(file, header.number, message + ", and none of the lines below it",
                               didYouMean(close, "[", "]"));
            } else {
                findings.warning(file, header.number, message, didYouMean(nearestName(header.name, names), "[", "]"));
            }
        }
    }

    void sectionAgain(const IniLines::Header& header) {
        const int readLine = lines.headerLine(header.name);
        // Looks up whether the header setup reads for this name starts its line. If it does not,
        // setup took a "[name]" inside some line's text, and the message says so.
        bool readStartsLine = true;
        for (const IniLines::Header& other : lines.headers()) {
            if (other.name == header.name && other.read) {
                readStartsLine = other.startsLine;
            }
        }
        const bool holdsLines = linesBelow(header.number) > 0;
        std::string message =
            readStartsLine
                ? "[" + header.name + "] again: setup reads only the section of line " + std::to_string(readLine)
                : "[" + header.name + "] here is not the section setup reads: it takes the \"[" + header.name +
                      "]\" inside line " + std::to_string(readLine) + " for the start of the section";
        // The finding is an error when lines stand below this header, since they are lost. The
        // move hint is given only when the read header is a real line start.
        if (holdsLines) {
            findings.error(file, header.number, message + ", and never the lines below this header",
                           readStartsLine ? "move these lines into the first [" + header.name + "]" : "");
        } else {
            findings.warning(file, header.number, message, "remove this header");
        }
    }

    // The lines setup reads below a header line up to the next line that
    // starts with "[".
    int linesBelow(int headerNumber) const {
        int count = 0;
        for (const IniLines::ReadLine& line : lines.readLines()) {
            if (line.number <= headerNumber) {
                continue;
            }
            if (!line.text.empty() && line.text[0] == '[') {
                break;
            }
            ++count;
        }
        return count;
    }

    void checkKeys(const std::string& name, const FileGrammar::Section& section) {
        // first holds pointers into sectionLines, which the loop leaves unchanged, so the pointers
        // stay valid.
        std::map<std::string, const IniLines::ReadLine*> first;
        std::vector<IniLines::ReadLine> sectionLines = lines.sectionLines(name);
        for (const IniLines::ReadLine& line : sectionLines) {
            if (line.text[0] == ';') {
                continue; // setup reads no key of that name, and authors write comments so
            }
            if (line.text.find('=') == std::string::npos) {
                findings.warning(file, line.number,
                                 quoted(line.text) + " is no Key=Value line: setup passes it over in [" + name + "]");
                continue;
            }
            const std::string key = keyOf(line.text);
            // Repeats match on the exact key text and are reported against the first occurrence. A
            // repeat is not checked again as an unknown key.
            auto earlier = first.find(key);
            if (earlier != first.end()) {
                keyAgain(name, key, *earlier->second, line);
                continue;
            }
            first.emplace(key, &line);
            // The lookup is exact, letter case included.
            if (std::find(section.keys.begin(), section.keys.end(), key) == section.keys.end()) {
                unknownKey(name, section, key, line.number);
            }
        }
    }

    // A key a small slip away from a known one is an error: the key meant
    // keeps its default, which silently changes the installation.
    void unknownKey(const std::string& name, const FileGrammar::Section& section, const std::string& key, int number) {
        // A close match makes this an error. Without one, nearestName gives a looser suggestion
        // and the finding is only a warning. When the suggestion differs from the key only in
        // letter case, such as "productname" against "ProductName", the hint adds the case note.
        const std::string close = closeName(key, section.keys);
        const std::string nearest = close.empty() ? nearestName(key, section.keys) : close;
        const std::string message = "unknown key " + quoted(key) + " in [" + name + "]: setup does not read it";
        const std::string hint =
            didYouMean(nearest) +
            (!nearest.empty() && equalsIgnoringCase(nearest, key) ? " Setup compares keys with their letter case" : "");
        if (close.empty()) {
            findings.warning(file, number, message, hint);
        } else {
            findings.error(file, number, message + ", so " + close + " is not set", hint);
        }
    }

    void keyAgain(const std::string& section, const std::string& key, const IniLines::ReadLine& used,
                  const IniLines::ReadLine& again) {
        // key ends at the first '=', so key.size() + 1 skips the key and the '='; for "Title=Foo"
        // the value is "Foo".
        const std::string usedValue = used.text.substr(key.size() + 1);
        const std::string value = again.text.substr(key.size() + 1);
        const std::string where = "setup uses the first, on line " + std::to_string(used.number);
        // An identical value is only redundant, while a different value is silently ignored and so
        // counts as an error.
        if (value == usedValue) {
            findings.warning(file, again.number, key + " again in [" + section + "]: " + where, "remove this line");
        } else {
            findings.error(file, again.number,
                           key + " again in [" + section + "] with another value: " + where + " (" + quoted(usedValue) +
                               "), never this one",
                           "keep one of the two lines");
        }
    }

    // Lines setup never reads because they stand in no section it reads:
    // before the first header, or after a line starting with "[" that is no
    // header. Lines under a section written twice have their finding there.
    void checkLinesOutside() {
        const std::vector<bool> inSection = lines.linesInSections();
        std::set<int> repeatedHeaders, headerLines;
        // Only headers that start their line are sorted into read and repeated. headerLines holds
        // the line of every mark, so a line holding any "[name]" is never reported as standing
        // outside a section.
        for (const IniLines::Header& header : lines.headers()) {
            headerLines.insert(header.number);
            if (header.startsLine) {
                (header.read ? readHeaders : repeatedHeaders).insert(header.number);
            }
        }
        bool underRepeated = false;
        for (const IniLines::ReadLine& line : lines.readLines()) {
            if (!line.text.empty() && line.text[0] == '[') {
                // Each line starting with "[" resets the state. Below a repeated header,
                // sectionAgain has already reported, so the lines below stay silent.
                underRepeated = repeatedHeaders.count(line.number) != 0;
                // A "[" line that is neither a read header nor inside a read section is reported
                // once. The lines below it are then silenced, so they do not give one warning
                // each.
                if (!underRepeated && readHeaders.count(line.number) == 0 && !inSection[line.index]) {
                    findings.warning(file, line.number,
                                     quoted(line.text) +
                                         " is no section header, but as it starts with \"[\" it ends the section "
                                         "above: setup reads the lines below it in no section");
                    underRepeated = true;
                }
                continue;
            }
            if (!inSection[line.index] && !underRepeated && headerLines.count(line.number) == 0) {
                findings.warning(file, line.number, "this line stands in no section: setup never reads it",
                                 line.number < firstHeaderLine() ? "put it below the header of its section" : "");
            }
        }
    }

    int firstHeaderLine() const { return readHeaders.empty() ? 0 : *readHeaders.begin(); }

    const std::string& file;
    const IniLines& lines;
    const FileGrammar& grammar;
    Findings& findings;
    std::set<int> readHeaders;
};

} // namespace

// Adds every known script key under its section. Record sections are flagged so that run skips
// their key check.
FileGrammar scriptGrammar() {
    FileGrammar grammar;
    for (const ScriptKey& key : allScriptKeys()) {
        addKey(grammar, key.section, key.key);
    }
    for (const RecordSection& section : kRecordSections) {
        grammar.sections[section.name].records = true;
    }
    return grammar;
}

// Adds the required and optional STRINGS numbers, the dialog texts of every group and the
// uninstaller's text keys, each at most once per section.
FileGrammar languageGrammar() {
    FileGrammar grammar;
    for (StringText text : kAllStringTexts) {
        addKey(grammar, "STRINGS", std::to_string(text));
    }
    for (StringText text : kOptionalStringTexts) {
        addKey(grammar, "STRINGS", std::to_string(text));
    }
    for (DialogTexts group : kAllDialogTexts) {
        for (const DialogText& text : dialogTexts(group)) {
            addKey(grammar, text.section, text.key);
        }
    }
    for (UninstallText text : kAllUninstallTexts) {
        addKey(grammar, "UNINSTALL_DIALOG", uninstallTextKey(text));
    }
    // The code page: the file's own, and the uninstaller's through setup.log.
    addKey(grammar, codepage::kSection, codepage::kKey);
    addKey(grammar, "UNINSTALL_DIALOG", codepage::kKey);
    return grammar;
}

// Runs the layout checks for one file; all findings go into findings under the name file.
void checkLayout(const std::string& file, const IniLines& lines, const FileGrammar& grammar, Findings& findings) {
    LayoutCheck(file, lines, grammar, findings).run();
}
