/*
 * Checks each line of the script's record sections against how setup reads it. run first simulates
 * a first installation on a clean machine and keeps its error texts. Then, for each record
 * section, it stores the line's number, raw text, fields as written and fields after variable
 * expansion in members that every check method reads. The commas are checked first. After that,
 * checkLine hands the parsed record at the same position in the install plan to the check for its
 * kind. A record check reports problems it can see in the line itself, and also problems the
 * simulation met, matched by their exact error text.
 */
#include "setupkit/checks/RecordChecks.h"
#include "base/text/Numbers.h"

#include "setupkit/checks/CheckText.h"
#include "setupkit/checks/CheckedSetup.h"
#include "setupkit/checks/InstallationFolderCheck.h"

#include "base/records/FolderCreation.h"
#include "base/records/OverwriteRule.h"
#include "base/records/RegistryValueData.h"
#include "base/script/RecordFields.h"
#include "base/script/VariableStore.h"
#include "base/text/Tokenizer.h"
#include "setupkit/preview/FirstInstallationSimulation.h"

#include <algorithm>
#include <set>

namespace {

constexpr const char* kScript = CheckedSetup::kScript;
const std::string kEscape = "&comma;";

// The kinds of line whose fields turn "&comma;" into a comma (fieldText).
bool unescapesCommas(RecordKind kind) {
    // fieldText unescapes in only these four kinds of line. Shortcut and INI lines keep "&comma;"
    // as literal text.
    return kind == RecordKind::Folder || kind == RecordKind::File || kind == RecordKind::Registry ||
           kind == RecordKind::FileType;
}

std::string lengthText(const std::string& path) {
    // The length given is that of the path after expansion, not of the text as written.
    return std::to_string(path.size()) + " characters long with the usual folders (" + quoted(path) + ")";
}

// The short forms setup knows for the names authors write out.
std::string rootFor(const std::string& written) {
    const struct {
        const char* longName;
        const char* shortName;
    } roots[] = {{"HKEY_CLASSES_ROOT", "HKCR"},
                 {"HKEY_CURRENT_USER", "HKCU"},
                 {"HKEY_LOCAL_MACHINE", "HKLM"},
                 {"HKEY_USERS", "HKU"}};
    for (const auto& root : roots) {
        // A written root is accepted in long or short form and in any case. For example,
        // "hkey_local_machine" suggests HKLM. Anything else gives the empty text, and the generic
        // hint is used.
        if (equalsIgnoringCase(written, root.longName) || equalsIgnoringCase(written, root.shortName)) {
            return root.shortName;
        }
    }
    return "";
}

std::string valueKindFor(const std::string& written) {
    const std::string word = lowered(written);
    // Maps the type names that authors commonly write to setup's letter, for use in the hint.
    if (word == "reg_sz" || word == "reg_expand_sz" || word == "text") {
        return "s";
    }
    if (word == "reg_dword" || word == "number" || word == "int") {
        return "d";
    }
    if (word == "reg_binary" || word == "hex" || word == "bytes") {
        return "b";
    }
    return "";
}

class RecordCheck {
public:
    explicit RecordCheck(CheckedSetup& setup)
        : setup(setup), plan(*setup.plan), store(setup.context->variableStore()), findings(setup.findings) {}

    void run() {
        // Must run before the loop. checkValue and checkShortcut look up the simulated errors in
        // failures.
        collectFailures();
        for (const RecordSection& section : kRecordSections) {
            kind = section.kind;
            sectionName = section.name;
            std::vector<IniLines::ReadLine> lines = setup.script.sectionLines(section.name);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                line = lines[i].number;
                raw = lines[i].text;
                rawFields = splitFields(raw);
                // rawFields split the text as written, while fields also expand variables from the
                // store. Counts of extra fields therefore differ when a variable's value holds a
                // comma.
                fields = expandFields(raw, store);
                checkCommaEscape();
                // Relies on the plan holding one record per section line, in the same order, for
                // every record kind.
                checkLine(i);
            }
        }
    }

private:
    void checkLine(std::size_t index) {
        switch (kind) {
        case RecordKind::Folder:
            checkFolder(groupOf(sectionName).folders.records[index]);
            break;
        case RecordKind::File:
            checkFile(groupOf(sectionName).files.records[index]);
            break;
        case RecordKind::Registry:
            checkRegistry(plan.registryEntries.records[index]);
            break;
        case RecordKind::FileType:
            checkFileType(plan.fileTypes.records[index]);
            break;
        case RecordKind::Shortcut:
            checkShortcut(plan.shortcuts.records[index]);
            break;
        case RecordKind::IniEntry:
            checkIniEntry(plan.iniFiles.records[index]);
            break;
        }
    }

    const FileGroupPlan& groupOf(const std::string& section) const {
        for (const FileGroupPlan& group : plan.fileGroups) {
            if (section == group.folders.name || section == group.files.name) {
                return group;
            }
        }
        // A section that matches no group falls back to the first group.
        return plan.fileGroups[0];
    }

    // Record sections have no comments: a line that looks like one is a
    // record too.
    std::string commentHint() const {
        // raw is a std::string, so for an empty line raw[0] is the terminating null and gives no
        // hint.
        return raw[0] == ';' || raw[0] == '#' || raw.rfind("//", 0) == 0
                   ? "setup knows no comments: every line of [" + sectionName + "] is a record"
                   : "";
    }

    void checkCommaEscape() {
        const std::string lower = lowered(raw);
        // The search is done on the lower-cased text, so misspellings of the escape in any case
        // are found as well. The loop stops at the first finding, so each line gets at most one
        // comma finding.
        for (std::string::size_type at = lower.find("&comma"); at != std::string::npos;
             at = lower.find("&comma", at + 1)) {
            const bool exact = raw.compare(at, kEscape.size(), kEscape) == 0;
            // In kinds that never unescape, any occurrence is reported once, quoting 7 characters
            // when exact and 6 otherwise.
            if (!unescapesCommas(kind)) {
                findings.warning(kScript, line,
                                 "&comma; stands for a comma only in folder, file, registry and file-type lines: in [" +
                                     sectionName + "] setup writes " +
                                     quoted(raw.substr(at, exact ? kEscape.size() : 6)) + " as it stands",
                                 "no field of this line can hold a comma");
                return;
            }
            if (!exact) {
                // Quotes up to the escape's 7 characters. If there are 7 and the last is not a
                // semicolon, that character is dropped. So "&Comma;" is quoted whole, while
                // "&commab" is quoted as "&comma".
                std::string written = raw.substr(at, std::min<std::size_t>(raw.size() - at, kEscape.size()));
                if (written.size() == kEscape.size() && written.back() != ';') {
                    written.pop_back();
                }
                findings.error(kScript, line,
                               quoted(written) + " is not the comma escape: setup writes it as it stands",
                               "write &comma; in lower case, with its semicolon");
                return;
            }
        }
    }

    // What made a line's field empty when the line itself is sound: the
    // installation folder it is written below, found on another line.
    std::string emptyFolderCause() const {
        // Gives a cause only when the line uses %AppDir% and the installation folder came out
        // empty. A line of 0 means no folder line was found, and no reference is added.
        if (raw.find("%AppDir%") == std::string::npos || !setup.context->appDir().empty()) {
            return "";
        }
        const int folderLine = installationFolderLine(setup);
        return ", as %AppDir%, the installation folder, is empty" +
               (folderLine != 0 ? " (see line " + std::to_string(folderLine) + ")" : std::string());
    }

    void checkFolder(const FolderRecord& record) {
        if (record.folder.empty()) {
            findings.error(kScript, line, "the folder line names no folder: setup makes none" + emptyFolderCause(),
                           commentHint());
            return;
        }
        // The fields are counted as written, so a comma that comes from a variable's value is not
        // counted.
        if (rawFields.size() > 1) {
            findings.warning(kScript, line,
                             "a folder line has one field: setup makes " + quoted(record.folder) +
                                 " and passes over what follows the comma",
                             "write a comma of the folder's name as &comma;");
        }
        if (!record.valid) {
            findings.error(kScript, line,
                           "the folder is " + lengthText(record.folder) + ": setup makes none longer than 259");
        }
    }

    void checkFile(const FileRecord& record) {
        // With fewer than 3 fields, the checks below would only repeat this one. For example,
        // "a,b" reports 2 fields.
        if (fields.size() < 3) {
            findings.error(kScript, line,
                           "a file line is id,entry,target,flags,mode: with " + std::to_string(fields.size()) +
                               (fields.size() == 1 ? " field" : " fields") + " setup passes it over",
                           commentHint());
            return;
        }
        if (record.entry.empty()) {
            findings.error(kScript, line, "the line names no entry of setup.zip: setup cannot install it");
        }
        if (record.target.empty()) {
            findings.error(kScript, line, "the line names no target: setup cannot install it");
        } else if (!record.valid) {
            findings.error(kScript, line,
                           "the target is " + lengthText(record.target) +
                               ": setup passes over targets longer than 259");
        }
        // The flags and the mode are optional. Each is checked only when its field exists, and a
        // blank field passes.
        if (fields.size() > 3) {
            checkFlags(fields[3], record.flags);
        }
        if (fields.size() > 4) {
            checkMode(fields[4], record.mode);
        }
        if (fields.size() > 5) {
            findings.warning(kScript, line,
                             "a file line has five fields: setup passes over " +
                                 quoted(joinFields(std::vector<std::string>(fields.begin() + 5, fields.end()))),
                             "write a comma of the entry or the target as &comma;");
        }
    }

    void checkFlags(const std::string& text, int flags) {
        if (trimmed(text).empty()) {
            return;
        }
        if (!isWholeNumber(text)) {
            findings.error(kScript, line,
                           "the flags " + quoted(text) + " are no number: setup reads " + std::to_string(flags),
                           "write 0, or the sum of 2 (register), 4 (shared count) and 8 (not in setup.log)");
            return;
        }
        // The mask keeps the known flag bits. With the message's values of 2, 4 and 8, flags of 18
        // leave 16 over, which is reported.
        const int known = RegisterComponentFlag | SharedFileFlag | NotLoggedFlag;
        if ((flags & ~known) != 0) {
            findings.warning(kScript, line,
                             "the flags " + std::to_string(flags) + " hold " + std::to_string(flags & ~known) +
                                 ", which means nothing to setup",
                             "flags are the sum of 2 (register), 4 (shared count) and 8 (not in setup.log)");
        }
    }

    void checkMode(const std::string& text, int mode) {
        if (trimmed(text).empty()) {
            return;
        }
        const std::string modes = "modes are 0 always, 1/2 same or newer/newer version, 3/4 same or later/later "
                                  "time, 5/6 version then time";
        if (!isWholeNumber(text)) {
            findings.error(kScript, line,
                           "the overwrite mode " + quoted(text) + " is no number: setup reads " + std::to_string(mode) +
                               " and " + (mode == 0 ? "always replaces the file" : overwriteModeText(mode)),
                           modes);
        } else if (!isComparingMode(mode) && mode != 0) {
            findings.warning(kScript, line,
                             "the overwrite mode " + std::to_string(mode) +
                                 " is none of 0 to 6: setup never replaces a file that is there",
                             modes);
        }
    }

    void checkRegistry(const RegistryRecord& record) {
        if (record.kind == RegistryRecord::UnknownKind) {
            std::string kindWord = lowered(trimmed(record.kindText));
            findings.error(kScript, line,
                           "the kind " + quoted(record.kindText) + " is neither key nor value: setup refuses the line",
                           kindWord == "key" || kindWord == "value" ? "write " + kindWord + ", in lower case"
                           : commentHint().empty()                  ? "write key or value"
                                                                    : commentHint());
            return;
        }
        if (!record.root) {
            std::string root = rootFor(trimmed(record.rootText));
            findings.error(kScript, line,
                           "the root " + quoted(record.rootText) +
                               " is none of HKCR, HKCU, HKLM and HKU: setup refuses the line",
                           root.empty() ? "write HKCR, HKCU, HKLM or HKU" : "write " + root);
            return;
        }
        // An empty path is only a warning, and the line is still checked, because a root alone is
        // a valid key.
        if (record.path.empty()) {
            findings.warning(kScript, line, "the line names no key below " + record.rootText);
        }
        if (record.kind == RegistryRecord::Key) {
            if (fields.size() > 3) {
                findings.warning(kScript, line,
                                 "a key line has three fields: setup passes over " +
                                     quoted(joinFields(std::vector<std::string>(fields.begin() + 3, fields.end()))),
                                 "write a comma of the path as &comma;");
            }
            return;
        }
        checkValue(record);
    }

    void checkValue(const RegistryRecord& record) {
        RegistryData data;
        if (!convertRegistryData(record.valueType, record.data, data)) {
            // Fewer than 5 fields means the kind field is missing altogether, so the kind text is
            // not quoted.
            if (fields.size() < 5) {
                findings.error(kScript, line,
                               "a value line is value,root,path,name,kind,data: this one has no kind, and setup "
                               "writes nothing");
                return;
            }
            std::string kindFor = valueKindFor(trimmed(record.valueType));
            findings.error(kScript, line,
                           "the value kind " + quoted(record.valueType) +
                               " is none of s, d and b: setup writes nothing",
                           kindFor.empty() ? "write s (text), d (number) or b (bytes)" : "write " + kindFor);
            return;
        }
        // More than six fields comes first, because then the data setup writes is cut at a comma
        // and is not checked as a number or as bytes.
        if (fields.size() > 6) {
            findings.error(kScript, line,
                           "a value line has six fields: setup writes " + quoted(record.data) + " and passes over " +
                               quoted(joinFields(std::vector<std::string>(fields.begin() + 6, fields.end()))),
                           data.type == RegistryData::Binary ? "separate the bytes with blanks"
                                                             : "write a comma of the data as &comma;");
        } else if (data.type == RegistryData::Dword) {
            checkNumberData(record.data);
        } else if (data.type == RegistryData::Binary) {
            checkByteData(record.data);
        }
        // The simulation records an error text for a value whose key is neither present on a clean
        // machine nor made by an earlier line. Its presence here is what the check tests.
        if (failures.count(cannotCreateValueError(record)) != 0) {
            findings.error(kScript, line,
                           "setup writes a value only into a key that is there, and neither Windows nor a line "
                           "above makes " +
                               record.rootText + "\\" + record.path,
                           "put key," + record.rootText + "," + record.path + " above this line");
        }
    }

    void checkNumberData(const std::string& text) {
        // Reads the text as hexadecimal. "1A" passes; "12G" writes 12 and passes over "G";
        // "100000000" overflows 32 bits.
        NumberReading reading = readNumber(text, 16);
        if (reading.digits == 0) {
            findings.error(kScript, line, "the number " + quoted(text) + " is not hexadecimal: setup writes 0",
                           "write d data in hexadecimal: 1A for 26");
        } else if (!trimmed(text.substr(reading.end)).empty()) {
            findings.error(kScript, line,
                           "the number " + quoted(text) + " is not hexadecimal: setup writes " +
                               text.substr(0, reading.end) + " and passes over " + quoted(text.substr(reading.end)),
                           "write d data in hexadecimal: 1A for 26");
        } else if (reading.overflow) {
            findings.error(kScript, line,
                           "the number " + quoted(text) + " is more than 32 bits: setup writes FFFFFFFF");
        }
    }

    void checkByteData(const std::string& text) {
        Tokenizer tokens(text.c_str(), static_cast<int>(text.size()), " \t\r\n");
        // Tokens are split on blanks and line breaks. Checking stops at the first bad byte, so a
        // line gets at most one byte finding.
        for (const char* token = tokens.first(); token; token = tokens.next()) {
            NumberReading reading = readNumber(token, 16);
            std::string byte = token;
            if (reading.digits == 0 || reading.end != byte.size()) {
                findings.error(kScript, line,
                               "the byte " + quoted(byte) + " is not hexadecimal: setup writes " +
                                   std::to_string(reading.value & 0xFF),
                               "write b data as hexadecimal bytes separated by blanks: 01 A0 FF");
                return;
            }
            // A valid hexadecimal token can still be over one byte. For example, "1FF" reads 511,
            // which is over 255.
            if (reading.value > 0xFF) {
                findings.error(kScript, line, quoted(byte) + " is more than one byte: setup keeps only its lowest",
                               "write b data as hexadecimal bytes separated by blanks: 01 A0 FF");
                return;
            }
        }
    }

    void checkFileType(const FileTypeRecord& record) {
        if (!record.valid) {
            // Names which of the two fields is missing, or both, for the message.
            std::string missing = record.extension.empty() && record.type.empty() ? "extension and no type"
                                  : record.extension.empty()                      ? "extension"
                                                                                  : "type";
            findings.error(kScript, line,
                           "a file type needs its extension and its type: this line has no " + missing +
                               ", and setup refuses it",
                           commentHint());
            return;
        }
        // A missing extension returned above, so record.extension has at least one character here.
        if (record.extension[0] != '.') {
            findings.warning(kScript, line,
                             "the extension " + quoted(record.extension) +
                                 " has no dot: setup registers a type of that name, not files that end so",
                             "write ." + record.extension);
        }
        if (record.description.empty()) {
            findings.warning(kScript, line, "the file type " + record.type + " has no description");
        }
        if (record.command.empty()) {
            findings.warning(kScript, line,
                             "the file type " + record.type +
                                 " has no open command: opening such a file starts nothing");
        }
        if (!record.iconIndex.empty() && !isWholeNumber(record.iconIndex)) {
            findings.warning(kScript, line,
                             "the icon index " + quoted(record.iconIndex) +
                                 " is no number: Windows takes the first icon");
        }
    }

    void checkShortcut(const ShortcutRecord& record) {
        if (record.kind == ShortcutRecord::UnknownKind) {
            std::string lower = lowered(record.kindText);
            // The name is misleading: this is true when the lower-cased text is one of the known
            // letters, that is, when the kind was written in upper case.
            bool knownInUpper = lower == "s" || lower == "i" || lower == "w";
            findings.error(
                kScript, line,
                "the shortcut kind " + quoted(record.kindText) + " is none of s, i and w: setup refuses the line",
                knownInUpper            ? "write " + lower + ", in lower case"
                : commentHint().empty() ? "write s for a shortcut to a program or file, i for an Internet address"
                                        : commentHint());
            return;
        }
        if (record.linkPath.empty()) {
            findings.error(kScript, line, "the shortcut has no link path: setup refuses it");
            return;
        }
        // Shell links take .lnk and the other kind takes .url. A link path that already ends in
        // that extension, in any case, gets it twice.
        const char* extension = record.kind == ShortcutRecord::ShellLink ? ".lnk" : ".url";
        if (record.linkPath.size() >= 4 &&
            equalsIgnoringCase(record.linkPath.substr(record.linkPath.size() - 4), extension)) {
            findings.warning(kScript, line,
                             std::string("setup adds ") + extension + " to the link path itself: the shortcut is " +
                                 quoted(record.file.substr(record.folder.empty() ? 0 : record.folder.size() + 1)),
                             "leave " + std::string(extension) + " out");
        }
        if (record.file.size() > kMaxFolderPath) {
            findings.error(kScript, line, "the shortcut is " + lengthText(record.file) + ": Windows cannot save it");
        }
        if (record.target.empty()) {
            findings.warning(kScript, line, "the shortcut has no target: it opens nothing");
        }
        if (record.kind == ShortcutRecord::ShellLink) {
            checkShortcutNumbers(record);
        }
        if (failures.count(shortcutFolderError(record)) != 0 || failures.count(cannotSaveShortcutError(record)) != 0) {
            findings.error(kScript, line, "setup cannot make the shortcut's folder " + quoted(record.folder));
        }
    }

    void checkShortcutNumbers(const ShortcutRecord& record) {
        // Show and icon fields are optional. Field 6 is the show state and field 5 the icon index,
        // and a blank or missing field passes.
        const std::string show = fields.size() > 6 ? fields[6] : "";
        if (!trimmed(show).empty()) {
            if (!isWholeNumber(show)) {
                findings.error(kScript, line,
                               "the show state " + quoted(show) + " is no number: setup gives the shortcut " +
                                   std::to_string(*record.showCommand),
                               "write 1 (normal), 3 (maximised) or 7 (minimised)");
            } else if (*record.showCommand != 1 && *record.showCommand != 3 && *record.showCommand != 7) {
                findings.warning(kScript, line,
                                 "the show state " + std::to_string(*record.showCommand) +
                                     " is none a shortcut keeps: Windows opens it as 1, normal",
                                 "write 1 (normal), 3 (maximised) or 7 (minimised)");
            }
        }
        const std::string icon = fields.size() > 5 ? fields[5] : "";
        if (!trimmed(icon).empty() && !isWholeNumber(icon)) {
            findings.warning(kScript, line,
                             "the icon index " + quoted(icon) + " is no number: setup takes " +
                                 std::to_string(record.iconIndex));
        }
    }

    void checkIniEntry(const IniRecord& record) {
        if (!record.valid) {
            findings.error(kScript, line, "an INI line needs its file first: setup writes nothing", commentHint());
            return;
        }
        if (fields.size() < 4) {
            // Missing fields are written as empty texts, and extra fields are passed over. Both
            // are warnings, because setup still writes something.
            findings.warning(kScript, line,
                             "an INI line is file,section,key,value: setup writes the missing fields as empty texts");
        } else if (fields.size() > 4) {
            findings.warning(kScript, line,
                             "an INI line has four fields: setup writes the value " + quoted(record.value) +
                                 " and passes over " +
                                 quoted(joinFields(std::vector<std::string>(fields.begin() + 4, fields.end()))),
                             "no field of an INI line can hold a comma");
        }
    }

    // What a first installation on a clean machine would list in error.log.
    void collectFailures() {
        MachineState machine = cleanMachine(setup.facts);
        if (const auto& entries = setup.archive()) {
            // entryInArchive is set only when setup.zip can be read. Names are compared ignoring
            // case, the way the package check says setup finds entries.
            machine.entryInArchive = [&entries](const std::string& entry) {
                return std::any_of(entries->begin(), entries->end(), [&entry](const ArchiveEntryInfo& info) {
                    return equalsIgnoringCase(info.name, entry);
                });
            };
        }
        // A multiset keeps repeated error texts. The checks only ask whether a text is present.
        for (const std::string& error : simulateFirstInstallation(plan, machine).errors) {
            failures.insert(error);
        }
    }

    CheckedSetup& setup;
    const InstallPlan& plan;
    VariableStore& store;
    Findings& findings;
    // The simulated installation's error texts, filled once by collectFailures and read by the
    // value and shortcut checks.
    std::multiset<std::string> failures;

    // The current line's state, rewritten by run before each line's checks. It is valid only
    // within one pass of the loop.
    RecordKind kind = RecordKind::Folder;
    std::string sectionName;
    int line = 0;
    std::string raw;
    std::vector<std::string> rawFields;
    std::vector<std::string> fields;
};

} // namespace

void checkRecords(CheckedSetup& setup) {
    RecordCheck(setup).run();
}
