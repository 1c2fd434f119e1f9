/*
 * Checks what a setup needs besides its script, and reports each problem to the shared findings.
 * run calls four passes in order: the files that pages show, the files that finish-page boxes
 * open, the programs started before installation, after installation and before removal, and
 * setup.zip. Each file or program path is sorted by CheckedSetup::placeOf, and each kind of place
 * has its own finding. Files in the setup folder are then read and checked for their format:
 * pictures must be a kind setup shows, and shown files must be text. The archive's entries are
 * matched both ways against the file lines and the language files.
 */
#include "setupkit/checks/PackageChecks.h"

#include "setupkit/checks/CheckText.h"
#include "setupkit/checks/CheckedSetup.h"
#include "setupkit/checks/NearestName.h"
#include "setupkit/checks/TextChecks.h"
#include "setupkit/inputs/ScriptFiles.h"

#include "base/failure/FileException.h"
#include "base/script/ProgramCommand.h"
#include "base/script/RecordFields.h"
#include "base/script/ScriptKeys.h"

#include <set>

namespace {

constexpr const char* kScript = CheckedSetup::kScript;
using Place = CheckedSetup::Place;

// When a file is opened: before anything is installed, or once the
// installation is over.
enum class When { BeforeInstallation, AfterInstallation, BeforeRemoval };

// The picture formats Windows' picture loader reads.
bool isPictureSetupShows(const std::string& bytes) {
    // A file shorter than a signature never matches it.
    auto startsWith = [&bytes](const char* signature, std::size_t size) {
        return bytes.size() >= size && bytes.compare(0, size, signature, size) == 0;
    };
    return startsWith("BM", 2) || startsWith("\xFF\xD8\xFF", 3) || startsWith("GIF87a", 6) || startsWith("GIF89a", 6) ||
           startsWith("\0\0\1\0", 4) || startsWith("\xD7\xCD\xC6\x9A", 4) ||
           (startsWith("\1\0\0\0", 4) && bytes.size() >= 44 && bytes.compare(40, 4, " EMF") == 0);
}

// Names, for the finding's text, what a file that failed isPictureSetupShows is. Any content not
// recognised here is called "no picture".
std::string pictureKind(const std::string& bytes) {
    if (bytes.compare(0, 4, "\x89PNG") == 0) {
        return "a PNG picture";
    }
    if (bytes.compare(0, 4, "II*\0", 4) == 0 || bytes.compare(0, 4, "MM\0*", 4) == 0) {
        return "a TIFF picture";
    }
    return "no picture";
}

// Names of the archive as zip tools write them, with "/".
std::string slashed(std::string name) {
    for (char& c : name) {
        c = c == '\\' ? '/' : c;
    }
    return name;
}

class PackageCheck {
public:
    explicit PackageCheck(CheckedSetup& setup) : setup(setup), context(*setup.context), findings(setup.findings) {}

    void run() {
        checkPageFiles();
        checkFinishPage();
        checkPrograms();
        checkArchive();
    }

private:
    // A key that is not written in its own section gives no line. The finding then points at the
    // dialog switch in [DIALOGS] that turned the page on, when one is given.
    int lineOf(const ScriptKey& key, const char* switchKey = nullptr) const {
        int line = setup.script.keyLine(key.section, key.key);
        return line > 0 || !switchKey ? line : setup.script.keyLine("DIALOGS", switchKey);
    }

    void checkPageFiles() {
        // The splash window and side picture are checked only when setup shows its windows, that
        // is, when it is not silent.
        const bool silent = context.isSilent();
        if (!silent && context.isVariableTrue("DlgSplashWindow")) {
            checkFile(kWindowSettings[0].key, "SplashWindow", "the splash window", When::BeforeInstallation);
        }
        if (!silent && context.isVariableTrue("DlgCustomDialogImage")) {
            checkFile(kWindowSettings[1].key, "CustomDialogImage", "the pages' side picture", When::BeforeInstallation);
        }
        if (context.steps().isEnabled(StepTable::LicensePage)) {
            checkFile(kPageFiles[0].key, "LicenseDialog", "the licence page", When::BeforeInstallation);
        }
        if (context.steps().isEnabled(StepTable::ReadmePage)) {
            checkFile(kPageFiles[1].key, "ReadmeDialog", "the readme page", When::BeforeInstallation);
        }
    }

    void checkFinishPage() {
        if (!context.steps().isEnabled(StepTable::FinishPage)) {
            return;
        }
        if (context.viewReadmeBoxShown()) {
            checkFile(kViewReadmeBox.file, "FinishDialog", "the finish page's readme box", When::AfterInstallation);
        }
        if (context.runApplicationBoxShown()) {
            checkFile(kRunApplicationBox.file, "FinishDialog", "the finish page's program box",
                      When::AfterInstallation);
        }
    }

    // A file a page shows or a box opens, by the key that names it.
    void checkFile(const ScriptKey& key, const char* switchKey, const std::string& user, When when) {
        // The line is looked up before the value so that every finding below can point at it. The
        // value comes from the context's variables, so it is the path as setup will use it.
        const int line = lineOf(key, switchKey);
        const std::string path = context.getVariable(key.variable);
        const std::string named = std::string(key.key) + " names " + quoted(path);
        switch (setup.placeOf(path)) {
        case Place::Empty:
            findings.error(kScript, line, user + " is on, but " + key.key + " names no file: it has nothing to show");
            return;
        case Place::SetupFolder:
            inSetupFolder(key, line, setup.folderPart(path), when);
            return;
        case Place::NoFolder:
            // Only the program box's Application_Pathname may be a bare name, since a program can
            // be found on the search path. Every other bare name gets the warning below.
            if (key.kind == ValueKind::OpenedFile && std::string(key.key) == "Application_Pathname") {
                return; // a program found on the search path
            }
            findings.warning(kScript, line,
                             std::string(key.key) +
                                 " has no folder: setup opens the file in the current folder, which need not be the "
                                 "setup folder",
                             "write %SourceDir%\\" + path);
            if (setup.fileInFolder(path)) {
                inSetupFolder(key, 0, path, when);
            }
            return;
        case Place::Installed:
            // A file from the installation is fine for the finish page, which comes after it. It
            // is an error only for pages shown before anything is installed.
            if (when == When::BeforeInstallation) {
                findings.error(kScript, line,
                               named + ", which the installation makes: " + user +
                                   " comes before the installation, when the file is not there yet",
                               "ship the file beside setup.exe and write %SourceDir%\\" + lastPart(path));
            }
            return;
        case Place::ApplicationDir:
            findings.error(kScript, line, named + " in the installation folder, but no file line installs it",
                           "add a file line with that target, or name a file setup installs");
            return;
        case Place::System:
            return;
        case Place::Elsewhere:
            // The hint to ship the file is given only for pages shown before installation. After
            // installation the hint is left empty.
            findings.warning(kScript, line,
                             named + ", outside the setup: " + user + " finds it only on a machine that has it",
                             when == When::BeforeInstallation
                                 ? "ship the file beside setup.exe and write %SourceDir%\\" + lastPart(path)
                                 : "");
            return;
        }
    }

    // Takes the text after the last backslash, or the whole path if it has none. For example,
    // "C:\Docs\read.txt" gives "read.txt".
    static std::string lastPart(const std::string& path) {
        std::string::size_type cut = path.rfind('\\');
        return cut == std::string::npos ? path : path.substr(cut + 1);
    }

    void inSetupFolder(const ScriptKey& key, int line, const std::string& name, When when) {
        std::optional<std::string> file = setup.fileInFolder(name);
        // A missing file is reported only when there is a script line to point at. The NoFolder
        // path passes 0 after it has already found the file.
        if (!file) {
            if (line > 0) {
                findings.error(kScript, line,
                               std::string(key.key) + " names " + quoted(name) +
                                   " in the setup folder, which has no such file",
                               nearestFileHint(name));
            }
            return;
        }
        std::optional<std::string> bytes = setup.readFile(*file);
        // An unreadable file gets no finding here, and its content is simply not checked.
        if (!bytes) {
            return;
        }
        const std::string shown = slashed(*file);
        if (key.kind == ValueKind::Picture) {
            if (!isPictureSetupShows(*bytes)) {
                findings.error(shown, 0,
                               "the file is " + pictureKind(*bytes) +
                                   ": setup shows BMP, JPEG, GIF, ICO, WMF and EMF pictures",
                               "save it as a BMP picture");
            }
        } else if (key.kind == ValueKind::ShownFile ||
                   (when == When::AfterInstallation && std::string(key.key) == "Readme_Pathname")) {
            checkShownText(shown, *bytes, setup.shownCodePage(), findings);
        }
    }

    std::string nearestFileHint(const std::string& name) const {
        // Suggestions come from the files actually in the setup folder.
        std::string nearest = nearestName(name, setup.folderFiles());
        return nearest.empty() ? "" : "did you mean " + nearest + "?";
    }

    void checkPrograms() {
        const struct {
            const ProgramKeys* keys;
            When when;
        } programs[] = {
            {&kProgramBeforeInstall, When::BeforeInstallation},
            {&kProgramAfterInstall, When::AfterInstallation},
            {&kProgramBeforeUninstall, When::BeforeRemoval},
        };
        // Each program is checked against the moment it runs, so a program built by the
        // installation is an error only before installation.
        for (const auto& program : programs) {
            checkProgram(*program.keys, program.when);
        }
    }

    void checkProgram(const ProgramKeys& keys, When when) {
        const IniDocument& script = setup.script.document();
        const int flagLine = setup.script.keyLine(keys.flag.section, keys.flag.key);
        const int line = setup.script.keyLine(keys.command.section, keys.command.key);
        std::string flag, command;
        script.getValue(keys.flag.section, keys.flag.key, "", flag);
        script.getValue(keys.command.section, keys.command.key, "", command);
        // With the flag off, a command is reported only when the flag is left blank. A flag
        // written as anything that reads false, such as No, counts as a deliberate choice and
        // passes silently.
        if (!script.getBool(keys.flag.section, keys.flag.key, false)) {
            if (!command.empty() && trimmed(flag).empty()) {
                findings.warning(kScript, line,
                                 std::string(keys.command.key) + " is set, but " + keys.flag.key +
                                     " is not on: setup runs nothing",
                                 "write " + std::string(keys.flag.key) + "=Yes");
            }
            return;
        }
        // The error points at the flag's line, because the command key may not be written at all.
        if (command.empty()) {
            findings.error(kScript, flagLine,
                           std::string(keys.flag.key) + " is on, but " + keys.command.key + " names no program");
            return;
        }
        // Variables are expanded before splitting, so the program path and the fields are what
        // setup will run. ProgramCommand takes the program from the first field.
        std::vector<std::string> fields = expandFields(command, context.variableStore());
        ProgramCommand program(fields);
        checkProgramPlace(keys, line, program.program, when);
        checkCommandFields(keys, line, fields);
    }

    void checkProgramPlace(const ProgramKeys& keys, int line, const std::string& path, When when) {
        const std::string named = std::string(keys.command.key) + " starts " + quoted(path);
        switch (setup.placeOf(path)) {
        case Place::Empty:
            findings.error(kScript, line, std::string(keys.command.key) + " names no program: setup starts nothing");
            return;
        case Place::Installed:
            if (when == When::BeforeInstallation) {
                findings.error(kScript, line,
                               named + ", which the installation makes: it runs before the installation, when the "
                                       "file is not there yet");
            }
            return;
        // A program in the setup folder is fine for the installation itself. The uninstaller,
        // however, runs later, when that folder may no longer exist.
        case Place::SetupFolder:
            if (!setup.fileInFolder(setup.folderPart(path))) {
                findings.error(kScript, line, named + " in the setup folder, which has no such file",
                               nearestFileHint(setup.folderPart(path)));
            } else if (when == When::BeforeRemoval) {
                findings.warning(kScript, line,
                                 named + " in the setup folder: the uninstaller runs it long after, when the setup "
                                         "folder may be gone",
                                 "install the program and start it from %AppDir%");
            }
            return;
        case Place::ApplicationDir:
            findings.error(kScript, line, named + " in the installation folder, but no file line installs it");
            return;
        case Place::NoFolder:
        // A bare name, like a system path, is left to Windows to find.
        case Place::System:
            return; // the system's own
        case Place::Elsewhere:
            findings.warning(kScript, line,
                             named + ", which is neither in the setup nor in the system: setup starts it only on a "
                                     "machine that has it");
            return;
        }
    }

    // "program,arguments,,show state,,no-wait": fields are read in order up
    // to the first missing one, and the third and fifth are passed over.
    void checkCommandFields(const ProgramKeys& keys, int line, const std::vector<std::string>& fields) {
        const std::string form = "write program,arguments,,show state,,no-wait";
        const std::string states = "write 1 (normal), 3 (maximised), 7 (minimised) or 0 (hidden)";
        // Fields 2 and 4 are counted from zero; they are the third and fifth fields that setup
        // skips. "app.exe,/q,x,1" warns about "x".
        for (std::size_t skipped : {std::size_t(2), std::size_t(4)}) {
            if (fields.size() > skipped && !trimmed(fields[skipped]).empty()) {
                findings.warning(kScript, line,
                                 std::string(keys.command.key) + ": setup passes over the " +
                                     (skipped == 2 ? "third" : "fifth") + " field " + quoted(fields[skipped]),
                                 form);
            }
        }
        ProgramCommand command(fields);
        // A missing or blank fourth field means the program starts hidden. This is only a warning,
        // because it may be intended.
        if (fields.size() < 4 || trimmed(fields[3]).empty()) {
            findings.warning(kScript, line,
                             std::string(keys.command.key) + " gives no show state: setup starts the program hidden",
                             states);
        } else if (!isWholeNumber(fields[3])) {
            // The message reports whatever ProgramCommand read from the text that is not a number,
            // so it states the value setup will actually use.
            findings.error(kScript, line,
                           "the show state " + quoted(fields[3]) + " of " + keys.command.key +
                               " is no number: setup starts the program with " + std::to_string(command.showCommand) +
                               ", hidden",
                           states);
        } else if (command.showCommand < 0 || command.showCommand > 11) {
            findings.warning(kScript, line,
                             "the show state " + std::to_string(command.showCommand) + " of " + keys.command.key +
                                 " is none Windows knows",
                             states);
        }
        // A blank no-wait field is accepted. Only text that is not a whole number is reported.
        if (fields.size() > 5 && !trimmed(fields[5]).empty() && !isWholeNumber(fields[5])) {
            findings.warning(kScript, line,
                             "the no-wait field " + quoted(fields[5]) + " of " + keys.command.key +
                                 " is no number: setup reads 0 and waits for the program",
                             "write 1 not to wait, 0 to wait");
        }
    }

    void checkArchive() {
        // A setup without setup.zip has nothing to match. A setup.zip that cannot be read is a
        // single error, and no entries are compared.
        if (!setup.hasArchive()) {
            return;
        }
        const auto& entries = setup.archive();
        if (!entries) {
            findings.error(CheckedSetup::kArchive, 0,
                           "the file is no zip archive setup can read: the installation ends with an error");
            return;
        }
        std::vector<std::string> names;
        for (const ArchiveEntryInfo& entry : *entries) {
            // Folder entries, whose names end in "/", and unnamed entries need no file line, so
            // they are left out.
            if (!entry.name.empty() && entry.name.back() != '/') {
                names.push_back(entry.name);
            }
        }
        // Names go into the set lower-cased and with forward slashes. This way, an entry that a
        // line names in another case or with backslashes does not also count as unused; checkEntry
        // reports that line instead.
        std::set<std::string> named; // lower case
        for (const FileGroupPlan& group : setup.plan->fileGroups) {
            std::vector<IniLines::ReadLine> lines = setup.script.sectionLines(group.files.name);
            // Records and section lines are paired by position, stopping at the shorter of the two
            // lists, so each finding gets the line its record came from.
            for (std::size_t i = 0; i < group.files.records.size() && i < lines.size(); ++i) {
                const FileRecord& record = group.files.records[i];
                if (record.entry.empty()) {
                    continue;
                }
                named.insert(slashed(lowered(record.entry)));
                checkEntry(record.entry, lines[i].number, names);
            }
        }
        // A name made of a language's text is another entry in each language.
        try {
            // Entries named through language texts are counted as named. A FileException stops
            // this collection, and the entries gathered so far are kept.
            for (const NamedEntry& entry : readScriptFiles(setup.folder).entries) {
                named.insert(slashed(lowered(entry.name)));
            }
        } catch (const FileException&) {
            // A language file that cannot be read has its finding of its own.
        }
        for (const std::string& name : names) {
            // An entry a line names with the wrong slash has its finding there.
            if (named.count(slashed(lowered(name))) == 0) {
                findings.warning(CheckedSetup::kArchive, 0,
                                 "the entry " + quoted(name) + " is installed by no file line of Setup.ini");
            }
        }
    }

    void checkEntry(const std::string& entry, int line, const std::vector<std::string>& names) {
        const std::string* sameIgnoringCase = nullptr;
        // An exact match ends the check even when an entry that differs only in case came earlier
        // in the list.
        for (const std::string& name : names) {
            if (name == entry) {
                return;
            }
            if (!sameIgnoringCase && equalsIgnoringCase(name, entry)) {
                sameIgnoringCase = &name;
            }
        }
        // A name that differs only in case is found by setup, so it is only a warning.
        if (sameIgnoringCase) {
            findings.warning(kScript, line,
                             "setup.zip holds " + quoted(*sameIgnoringCase) + ", not " + quoted(entry) +
                                 ": setup finds it, as it compares names without regard to case, but other zip tools "
                                 "may not",
                             "write " + *sameIgnoringCase);
            return;
        }
        for (const std::string& name : names) {
            // slashed turns the line's backslashes into forward slashes. An entry that then
            // matches, ignoring case, exists under forward slashes, which setup treats as a
            // different name.
            if (equalsIgnoringCase(name, slashed(entry))) {
                findings.error(kScript, line,
                               "setup.zip has no entry " + quoted(entry) + ", but " + quoted(name) +
                                   ": setup tells \\ and / apart, and cannot install this file",
                               "write " + name);
                return;
            }
        }
        // With no near match, the error carries no hint.
        std::string nearest = nearestName(entry, names);
        findings.error(kScript, line, "setup.zip has no entry " + quoted(entry) + ": setup cannot install this file",
                       nearest.empty() ? "" : "did you mean " + nearest + "?");
    }

    // The context and findings are taken from the setup when the object is built, so a
    // PackageCheck must not outlive the CheckedSetup.
    CheckedSetup& setup;
    SetupContext& context;
    Findings& findings;
};

} // namespace

void checkPackage(CheckedSetup& setup) {
    PackageCheck(setup).run();
}
