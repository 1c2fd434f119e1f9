/*
 * Reports "%Name%" references that resolve to nothing, and values whose expansion loops back on
 * itself. The values come from script keys, record-section lines and language texts. A single
 * ReferenceCheck pass walks the script keys, then the record sections, then each language file. It
 * checks every value against the context's variable store plus the run-time names, and keeps each
 * variable's raw value as a Definition. The cycle check runs last because it needs those
 * definitions: it expands each variable through the store and, where a known reference survives,
 * searches the raw values for the circle. Errors and warnings go to the setup's shared Findings.
 */
#include "setupkit/checks/ReferenceChecks.h"

#include "setupkit/checks/CheckText.h"
#include "setupkit/checks/CheckedSetup.h"
#include "setupkit/checks/NearestName.h"

#include "base/records/InstallPlan.h"
#include "base/script/DialogTexts.h"
#include "base/script/ScriptKeys.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace {

// A name must start with a letter or underscore and hold only letters, digits and underscores, and
// it may not be empty. This keeps percent signs in plain text such as "5% to 10%" (name " to 10")
// from being taken for references.
bool looksLikeName(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The names a text refers to, paired as VariableStore::expandVariables pairs
// its "%" signs: a name the store has is put in and the scan goes on after
// it; after any other, the closing "%" may open the next reference.
std::vector<std::string> references(const std::string& text, const std::function<bool(const std::string&)>& known,
                                    bool knownOnly) {
    // knownOnly picks which side is returned: true lists the known names, false lists the unknown
    // ones that look like names.
    std::vector<std::string> names;
    std::string::size_type open = text.find('%');
    while (open != std::string::npos) {
        std::string::size_type close = text.find('%', open + 1);
        // An unpaired trailing "%" is ignored.
        if (close == std::string::npos) {
            break;
        }
        std::string name = text.substr(open + 1, close - open - 1);
        if (known(name)) {
            if (knownOnly) {
                names.push_back(name);
            }
            open = text.find('%', close + 1);
        } else {
            if (!knownOnly && looksLikeName(name)) {
                names.push_back(name);
            }
            // Example: in "%A%B%" with A unknown and B known, the pair at 0 and 2 gives A, then
            // the scan restarts at 2 and the pair at 2 and 4 gives B. With knownOnly false the
            // result is just A.
            open = close;
        }
    }
    return names;
}

// A value as written and where.
struct Definition {
    // file is CheckedSetup::kScript or a language file. line both orders definitions and places
    // the cycle error.
    std::string file;
    int line;
    std::string raw;
};

// Holds one pass's state: the definitions gathered while checking, and the set that keeps each
// undefined name to one error per file and line.
class ReferenceCheck {
public:
    explicit ReferenceCheck(CheckedSetup& setup) : setup(setup), context(*setup.context), findings(setup.findings) {}

    void run() {
        for (const ScriptKey& key : allScriptKeys()) {
            int line = setup.script.keyLine(key.section, key.key);
            if (line == 0 || key.kind == ValueKind::Flag) {
                continue;
            }
            std::string raw;
            setup.script.document().getValue(key.section, key.key, "", raw);
            checkDefined(CheckedSetup::kScript, line, raw);
            if (key.variable) {
                // emplace keeps the first definition of a variable, so a language text naming the
                // same variable later does not replace the script's.
                definitions.emplace(key.variable, Definition{CheckedSetup::kScript, line, raw});
            }
        }
        // Record-section lines are only checked, not recorded, so they never take part in the
        // cycle search.
        for (const RecordSection& section : kRecordSections) {
            for (const IniLines::ReadLine& line : setup.script.sectionLines(section.name)) {
                checkDefined(CheckedSetup::kScript, line.number, line.text);
            }
        }
        // checkLanguages must come before checkCycles because it adds the first language's texts
        // to definitions.
        checkLanguages();
        checkCycles();
    }

private:
    // Names that setup fills in while running count as defined through kRunTimeVariables even
    // though the store lacks them.
    bool isDefined(const std::string& name) const {
        return context.variableExists(name) || std::find(std::begin(kRunTimeVariables), std::end(kRunTimeVariables),
                                                         name) != std::end(kRunTimeVariables);
    }

    std::vector<std::string> undefinedIn(const std::string& text) const {
        return references(
            text, [this](const std::string& name) { return isDefined(name); }, false);
    }

    void checkDefined(const std::string& file, int line, const std::string& text) {
        for (const std::string& name : undefinedIn(text)) {
            // The set keeps one error per file, line and name, so "%X% and %X%" on one line yields
            // a single finding.
            if (reported.insert({file, line, name}).second) {
                findings.error(file, line, "%" + name + "% is never defined: setup leaves it as written",
                               hintFor(name));
            }
        }
    }

    // Hints are tried in order and the first that fits wins. The order is: a key name used where
    // setup keeps it under another variable, a key's variable the store lacks on this run, the
    // closest known name, then a script line starting "name=". Otherwise there is no hint.
    std::string hintFor(const std::string& name) const {
        for (const ScriptKey& key : allScriptKeys()) {
            if (name == key.key && key.variable && name != key.variable) {
                return "setup keeps " + name + " as %" + key.variable + "%";
            }
            if (key.variable && name == key.variable) {
                return "setup reads " + std::string(key.key) + " only when the switch it depends on is on";
            }
        }
        // The nearest-name search draws on the store's names and the run-time names, the same two
        // sources isDefined accepts.
        std::vector<std::string> known = context.variableStore().names();
        known.insert(known.end(), std::begin(kRunTimeVariables), std::end(kRunTimeVariables));
        std::string nearest = nearestName(name, known);
        if (!nearest.empty()) {
            return "did you mean %" + nearest + "%?";
        }
        for (const IniLines::ReadLine& line : setup.script.readLines()) {
            if (line.text.rfind(name + "=", 0) == 0) {
                return "setup makes no variable of the key " + name;
            }
        }
        return "";
    }

    void checkLanguages() {
        std::vector<std::string> names = setup.offeredLanguages();
        // The first language goes to the front so it is checked first. seen skips it when it also
        // appears among the offered ones, and languages without lines are skipped.
        names.insert(names.begin(), setup.firstLanguage());
        std::set<std::string> seen;
        for (const std::string& name : names) {
            const IniLines* lines = setup.language(name);
            if (!lines || !seen.insert(name).second) {
                continue;
            }
            const std::string file = setup.languageFile(name);
            for (DialogTexts group : kAllDialogTexts) {
                for (const DialogText& text : dialogTexts(group)) {
                    int line = lines->keyLine(text.section, text.key);
                    if (line == 0) {
                        continue;
                    }
                    std::string raw;
                    lines->document().getValue(text.section, text.key, "", raw);
                    checkDefined(file, line, raw);
                    // Only the first language's texts become definitions, so cycles are searched
                    // in that language alone.
                    if (name == setup.firstLanguage()) {
                        definitions.emplace(text.variable, Definition{file, line, raw});
                    }
                }
            }
            checkShownAsWritten(file, *lines, "STRINGS", "setup shows the numbered texts as written");
            checkShownAsWritten(file, *lines, "UNINSTALL_DIALOG", "the uninstaller puts in only %ProductName%");
        }
    }

    void checkShownAsWritten(const std::string& file, const IniLines& lines, const char* section, const char* rule) {
        for (const IniLines::ReadLine& line : lines.sectionLines(section)) {
            std::string::size_type equals = line.text.find('=');
            // The value is the text after the first "=", or the whole line when there is none.
            std::string value = equals == std::string::npos ? line.text : line.text.substr(equals + 1);
            auto any = [](const std::string&) { return false; };
            for (const std::string& name : references(value, any, false)) {
                // any treats no name as known, so every name-like reference is returned. In
                // UNINSTALL_DIALOG only %ProductName% is exempt, while in STRINGS it is warned
                // about too.
                if (name != "ProductName" || std::string(section) == "STRINGS") {
                    findings.warning(file, line.number, std::string(rule) + ": %" + name + "% stays as it is");
                }
            }
        }
    }

    // A value whose expansion leaves a reference to a name the store has
    // refers back to itself, directly or through others: the store refuses
    // the reference that closes the circle.
    void checkCycles() {
        // A circle is keyed by its sorted members. So A -> B -> A, found again from B as B -> A ->
        // B, is reported once, at whichever definition comes first in orderedDefinitions.
        std::set<std::string> reportedCycles;
        for (const auto& [variable, definition] : orderedDefinitions()) {
            if (!context.variableExists(variable)) {
                continue; // not read on this run; reading it would make it
            }
            std::string expanded = context.getVariable(variable);
            std::vector<std::string> left = references(
                expanded, [this](const std::string& name) { return context.variableExists(name); }, true);
            if (left.empty()) {
                continue;
            }
            std::vector<std::string> circle = circleThrough(variable);
            if (circle.empty()) {
                continue; // it only refers to a circle of others, reported where that one is written
            }
            // The last entry repeats the first, so dropping it lists each member once: [A, B, A]
            // gives the key "A,B".
            std::vector<std::string> members(circle.begin(), circle.end() - 1);
            std::sort(members.begin(), members.end());
            if (!reportedCycles.insert(joinNames(members, ",")).second) {
                continue;
            }
            std::string path;
            for (const std::string& name : circle) {
                // Builds e.g. "%A% -> %B% -> %A%".
                path += (path.empty() ? "%" : " -> %") + name + "%";
            }
            findings.error(definition.file, definition.line,
                           "a reference circle, " + path + ": setup leaves %" + left.front() + "% as written",
                           "a value cannot refer to itself, neither directly nor through others");
        }
    }

    std::vector<std::pair<std::string, Definition>> orderedDefinitions() const {
        std::vector<std::pair<std::string, Definition>> ordered(definitions.begin(), definitions.end());
        // When files differ, the script's definition comes first; within a file, by line.
        // stable_sort keeps the map's alphabetical order among ties.
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
            return a.second.file != b.second.file ? a.second.file == CheckedSetup::kScript
                                                  : a.second.line < b.second.line;
        });
        return ordered;
    }

    // The names from `start` back to itself through the values as written,
    // start and end included; empty when it is on no circle.
    std::vector<std::string> circleThrough(const std::string& start) const {
        // A breadth-first search over the raw values that follows only names the store has, so the
        // first circle found is a shortest one. cameFrom records each name's predecessor and marks
        // it seen. start never enters cameFrom because reaching it returns at once, and names
        // without a Definition are dead ends.
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> queue = {start};
        for (std::size_t i = 0; i < queue.size(); ++i) {
            auto found = definitions.find(queue[i]);
            if (found == definitions.end()) {
                continue;
            }
            auto any = [this](const std::string& name) { return context.variableExists(name); };
            for (const std::string& next : references(found->second.raw, any, true)) {
                if (next == start) {
                    std::vector<std::string> circle = {start};
                    // Walking cameFrom back from queue[i] and inserting each name right after
                    // start restores forward order. With A = "%B%" and B = "%A%", queue becomes
                    // [A, B]; B refers to A, and the walk gives [A, B, A]. A value "%A%" in A
                    // itself gives [A, A].
                    for (std::string at = queue[i]; at != start; at = cameFrom[at]) {
                        circle.insert(circle.begin() + 1, at);
                    }
                    circle.push_back(start);
                    return circle;
                }
                if (cameFrom.emplace(next, queue[i]).second) {
                    queue.push_back(next);
                }
            }
        }
        return {};
    }

    static std::string joinNames(const std::vector<std::string>& names, const char* separator) {
        std::string joined;
        for (const std::string& name : names) {
            // The separator goes only between names: {A, B} with "," gives "A,B".
            joined += (joined.empty() ? "" : separator) + name;
        }
        return joined;
    }

    CheckedSetup& setup;
    SetupContext& context;
    Findings& findings;
    std::map<std::string, Definition> definitions; // by variable
    std::set<std::tuple<std::string, int, std::string>> reported;
};

} // namespace

// Each call builds a fresh ReferenceCheck, so definitions and reported names never carry over
// between setups.
void checkReferences(CheckedSetup& setup) {
    ReferenceCheck(setup).run();
}
