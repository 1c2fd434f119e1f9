/*
 * Checks the language files a setup uses: the first language, the names SetupLanguages offers
 * while the language page is on, each present file's text and layout, and the keys each language
 * lacks. LanguageCheck binds the setup, its context and its findings, and builds the language
 * grammar once. run() then calls the steps in a fixed order. A missing first file is reported once
 * by checkFirst, and the later comparisons skip it quietly. Every finding names either the script
 * or the language file it concerns.
 */
#include "setupkit/checks/LanguageChecks.h"

#include "setupkit/checks/CheckText.h"
#include "setupkit/checks/CheckedSetup.h"
#include "setupkit/checks/CodePageDeclaration.h"
#include "setupkit/checks/LayoutCheck.h"
#include "setupkit/checks/NearestName.h"
#include "setupkit/checks/TextChecks.h"

#include "base/records/InstallPlan.h"
#include "base/script/DialogTexts.h"
#include "base/script/LanguageCodePage.h"
#include "base/script/ScriptKeys.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

constexpr const char* kScript = CheckedSetup::kScript;
// Quoted into each finding where choosing or opening a language ends setup.
const char* const kCannotOpen = "\"Can not open file\"";

// True for names that hold a path separator, a colon or "..", such as "..\English" or "C:English".
// These names are reported instead of being looked up in the folder.
bool reachesElsewhere(const std::string& name) {
    return name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos;
}

// What a text a language lacks leaves on screen.
std::string whenMissing(const std::string& section, bool afterSwitch) {
    if (section == "STRINGS") {
        return "the message shows an empty text instead";
    }
    if (section == "UNINSTALL_DIALOG") {
        return "the uninstaller shows its own English text instead";
    }
    return afterSwitch ? "after a switch to this language the page keeps the text of the language before"
                       : "the page shows an empty text there";
}

// Joins with commas and a final "and": {A, B, C} gives "A, B and C", {A} gives "A", and an empty
// list gives an empty text.
std::string listOf(const std::vector<std::string>& keys) {
    std::string list;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == keys.size() ? " and " : ", ") + keys[i];
    }
    return list;
}

class LanguageCheck {
public:
    explicit LanguageCheck(CheckedSetup& setup)
        : setup(setup), context(*setup.context), findings(setup.findings), grammar(languageGrammar()) {}

    void run() {
        // The offered names are checked only when the language page is enabled, since otherwise
        // setup never offers them.
        const std::string first = setup.firstLanguage();
        checkFirst(first);
        const bool pageOn = context.steps().isEnabled(StepTable::LanguagePage);
        const std::vector<std::string> offered = setup.offeredLanguages();
        if (pageOn) {
            checkOffered(offered, first);
        }
        // The first language leads, followed by each offered name once, compared exactly.
        // checkFile runs for every file that exists, and compareWithFirst runs only for the
        // others.
        std::vector<std::string> names = {first};
        for (const std::string& name : offered) {
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
        for (const std::string& name : names) {
            if (const IniLines* lines = setup.language(name)) {
                checkFile(name, *lines);
                if (name != first) {
                    compareWithFirst(name, *lines, first);
                }
            }
        }
        // Texts the pages in use need are checked only in the first language; the other languages
        // are held to it through compareWithFirst.
        if (const IniLines* lines = setup.language(first)) {
            checkTextsInUse(first, *lines);
        }
    }

private:
    void checkFirst(const std::string& first) {
        if (setup.language(first)) {
            return;
        }
        // A line of 0 means the script does not write the default language key, so the message
        // explains the English.dat default instead.
        const int line = setup.script.keyLine(kLanguageKeys[0].section, kLanguageKeys[0].key);
        findings.error(kScript, line,
                       (line > 0 ? "DefaultSetupLanguage names " + quoted(first) + ", but"
                                 : std::string("with no DefaultSetupLanguage setup opens English.dat, but")) +
                           " the folder has no " + quoted(first + ".dat") + ": setup ends at once with " + kCannotOpen,
                       fileHint(first));
    }

    void checkOffered(const std::vector<std::string>& offered, const std::string& first) {
        const int line = setup.script.keyLine(kLanguageKeys[1].section, kLanguageKeys[1].key);
        // No key line, or a value that yields one empty name, gives a single error and ends the
        // check. That error is placed on the key's line, else on the LanguageDialog key, else on
        // 0.
        if (line == 0 || (offered.size() == 1 && offered[0].empty())) {
            const int page = setup.script.keyLine("DIALOGS", "LanguageDialog");
            findings.error(kScript, line > 0 ? line : page,
                           "the language page is on, but SetupLanguages names no language: it offers one empty name, "
                           "and choosing it ends setup with " +
                               std::string(kCannotOpen),
                           "write the names of the language files without .dat, separated by commas: English,Turkish");
            return;
        }
        bool firstOffered = false;
        for (const std::string& name : offered) {
            // The first language counts as offered regardless of letter case, while the lookups
            // below use each name exactly as written.
            firstOffered = firstOffered || equalsIgnoringCase(name, first);
            // Each name gets at most one error, tested in this order: empty, reaching another
            // folder, then missing from the folder.
            if (name.empty()) {
                findings.error(kScript, line,
                               "SetupLanguages holds an empty name: choosing it ends setup with " +
                                   std::string(kCannotOpen),
                               "leave out the comma that opens it");
            } else if (reachesElsewhere(name)) {
                findings.error(kScript, line,
                               "SetupLanguages offers " + quoted(name) +
                                   ", a name that reaches another folder: choosing it ends setup with " + kCannotOpen,
                               "write the name of a language file beside setup.exe, without .dat");
            } else if (!setup.language(name)) {
                findings.error(kScript, line,
                               "SetupLanguages offers " + quoted(name) + ", but the folder has no " +
                                   quoted(name + ".dat") + ": choosing it ends setup with " + kCannotOpen,
                               fileHint(name));
            }
        }
        if (!firstOffered) {
            // The warning is placed on the default language key where it is written, else on the
            // SetupLanguages line.
            const int defaultLine = setup.script.keyLine(kLanguageKeys[0].section, kLanguageKeys[0].key);
            findings.warning(kScript, defaultLine > 0 ? defaultLine : line,
                             "the first language " + first +
                                 " is not among those SetupLanguages offers: the language page preselects none",
                             "add " + first + " to SetupLanguages");
        }
    }

    std::string fileHint(const std::string& name) const {
        // Example: " Turkish" beside Turkish.dat gets the hint about blanks. "Turkis" gets "did
        // you mean Turkish?" when nearestName picks Turkish, and no hint when nothing is near.
        if (trimmed(name) != name && setup.fileInFolder(trimmed(name) + ".dat")) {
            return "write the names without blanks around the commas";
        }
        std::string nearest = nearestName(name, languageFiles());
        return nearest.empty() ? "" : "did you mean " + nearest + "?";
    }

    // The languages of the .dat files beside setup.exe.
    std::vector<std::string> languageFiles() const {
        std::vector<std::string> names;
        for (const std::string& file : setup.folderFiles()) {
            // Only files directly in the folder count, meaning no backslash in the name, and the
            // name must be longer than ".dat" itself. "English.DAT" gives English, while a file
            // named ".dat" is skipped.
            if (file.size() > 4 && file.find('\\') == std::string::npos &&
                equalsIgnoringCase(file.substr(file.size() - 4), ".dat")) {
                names.push_back(file.substr(0, file.size() - 4));
            }
        }
        return names;
    }

    void checkFile(const std::string& name, const IniLines& lines) {
        const std::string file = setup.languageFile(name);
        checkLineEnds(file, lines, findings);
        // textCodePage chooses the code page the encoding check reads the file with; each check
        // adds its findings under the file's name.
        checkEncoding(file, lines, textCodePage(name, lines), findings);
        checkCodePageDeclaration(file, name, lines, findings);
        checkLayout(file, lines, grammar, findings);
        std::vector<IniLines::ReadLine> uninstall = lines.sectionLines("UNINSTALL_DIALOG");
        // Index kUninstallDialogLines is the first line past those setup copies. If the limit were
        // 10 and the section had 12 lines, the warning would name the line at index 10, the
        // eleventh.
        if (uninstall.size() > static_cast<std::size_t>(kUninstallDialogLines)) {
            findings.warning(file, uninstall[kUninstallDialogLines].number,
                             "[UNINSTALL_DIALOG] has " + std::to_string(uninstall.size()) +
                                 " lines: setup copies the first " + std::to_string(kUninstallDialogLines) +
                                 " into setup.log, and the uninstaller never sees this one or any below it",
                             "keep only the uninstaller's texts in [UNINSTALL_DIALOG]");
        }
    }

    void compareWithFirst(const std::string& name, const IniLines& lines, const std::string& first) {
        const IniLines* reference = setup.language(first);
        // A missing first file is already reported by checkFirst, so there is nothing to compare
        // against.
        if (!reference) {
            return;
        }
        // Only grammar keys are compared, section by section; a key both files lack, or only this
        // file has, gives no finding.
        for (const auto& [section, known] : grammar.sections) {
            std::vector<std::string> missing;
            for (const std::string& key : known.keys) {
                // Each file declares its own code page, or none.
                if (key == codepage::kKey) {
                    continue;
                }
                if (reference->keyLine(section, key) > 0 && lines.keyLine(section, key) == 0) {
                    missing.push_back(key);
                }
            }
            if (missing.empty()) {
                continue;
            }
            // header is 0 when this file lacks the whole section, and the finding then names the
            // file as a whole.
            const int header = lines.headerLine(section);
            findings.warning(setup.languageFile(name), header,
                             (header > 0 ? "[" + section + "] lacks " + listOf(missing)
                                         : "the file has no [" + section + "] with " + listOf(missing)) +
                                 ", which " + setup.languageFile(first) + " has: " + whenMissing(section, true));
        }
    }

    // The texts of the pages this run shows that the first language lacks.
    void checkTextsInUse(const std::string& first, const IniLines& lines) {
        // A key shared by several groups is listed once, under the first group in kAllDialogTexts
        // that is in use.
        std::set<std::pair<std::string, std::string>> reported;
        for (DialogTexts group : kAllDialogTexts) {
            if (!inUse(group)) {
                continue;
            }
            // Grouping by section gives one warning per section, and std::map orders those
            // warnings by section name.
            std::map<std::string, std::vector<std::string>> missing;
            for (const DialogText& text : dialogTexts(group)) {
                if (lines.keyLine(text.section, text.key) == 0 && reported.insert({text.section, text.key}).second) {
                    missing[text.section].push_back(text.key);
                }
            }
            for (const auto& [section, keys] : missing) {
                findings.warning(setup.languageFile(first), lines.headerLine(section),
                                 (lines.headerLine(section) > 0
                                      ? "[" + section + "] lacks " + listOf(keys)
                                      : "the file has no [" + section + "] with " + listOf(keys)) +
                                     ": " + whenMissing(section, false));
            }
        }
        std::vector<std::string> numbers;
        // Every number in kAllStringTexts is required whichever pages run; kOptionalStringTexts
        // are not checked here.
        for (StringText text : kAllStringTexts) {
            if (lines.keyLine("STRINGS", std::to_string(text)) == 0) {
                numbers.push_back(std::to_string(text));
            }
        }
        if (!numbers.empty()) {
            const int header = lines.headerLine("STRINGS");
            findings.warning(setup.languageFile(first), header,
                             (header > 0 ? "[STRINGS] lacks " : "the file has no [STRINGS] with ") + listOf(numbers) +
                                 ": " + whenMissing("STRINGS", false));
        }
    }

    bool inUse(DialogTexts group) {
        const StepTable& steps = context.steps();
        switch (group) {
        case DialogTexts::Reinstall:
            // Reinstall texts count only in a run that is not silent and has EnableUninstaller
            // set.
            return !context.isSilent() && context.isVariableTrue("EnableUninstaller");
        case DialogTexts::Language:
            return steps.isEnabled(StepTable::LanguagePage);
        case DialogTexts::Welcome:
            return steps.isEnabled(StepTable::WelcomePage);
        case DialogTexts::License:
            return steps.isEnabled(StepTable::LicensePage);
        case DialogTexts::Readme:
            return steps.isEnabled(StepTable::ReadmePage);
        case DialogTexts::UserInfo:
            return steps.isEnabled(StepTable::UserInfoPage);
        case DialogTexts::TargetDirectory:
            return steps.isEnabled(StepTable::TargetDirectoryPage);
        case DialogTexts::ProgramGroup:
            return steps.isEnabled(StepTable::ProgramGroupPage);
        case DialogTexts::Start:
            return steps.isEnabled(StepTable::StartPage);
        case DialogTexts::Process:
            // Process texts count as in use in every run.
            return true;
        case DialogTexts::Finish:
            return steps.isEnabled(StepTable::FinishPage);
        case DialogTexts::FinishCheck1:
            // The two finish check boxes need the finish page and the context's report that the
            // box is shown.
            return steps.isEnabled(StepTable::FinishPage) && context.viewReadmeBoxShown();
        case DialogTexts::FinishCheck2:
            return steps.isEnabled(StepTable::FinishPage) && context.runApplicationBoxShown();
        case DialogTexts::ExitSetup:
            break;
        }
        // ExitSetup texts count as in use when any step from LanguagePage to FinishPage, except
        // ProcessPage, is enabled.
        for (int step = StepTable::LanguagePage; step <= StepTable::FinishPage; ++step) {
            if (step != StepTable::ProcessPage && steps.isEnabled(step)) {
                return true;
            }
        }
        return false;
    }

    CheckedSetup& setup;
    SetupContext& context;
    Findings& findings;
    // Built once per check and used by both checkLayout and compareWithFirst.
    const FileGrammar grammar;
};

} // namespace

void checkLanguages(CheckedSetup& setup) {
    LanguageCheck(setup).run();
}
