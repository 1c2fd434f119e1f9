/*
 * Builds the lists the reference is written from out of the same tables setup reads with, so a key
 * added to a table shows up here without being listed a second time. scriptKeyRows tags each
 * script key with when it is read, and scriptSections and languageSections fold those keys into
 * their sections in first-seen order. recordSectionsInOrder and setupVariables each build a fresh
 * empty SetupContext and ask setup itself, so their answers follow whatever planning and reading
 * do with no script. Nothing is kept between calls: each call walks the tables, or builds the
 * context, anew.
 */
#include "setupkit/reference/ReferenceKeys.h"

#include "base/log/UninstallTexts.h"
#include "base/records/InstallPlan.h"
#include "base/script/DialogTexts.h"
#include "base/script/SetupContext.h"
#include "base/text/TextCodePage.h"
#include "setupkit/inputs/HostSystem.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>

namespace {

// The name of the page switch that a variable holds, as an author knows it.
std::string switchText(const char* variable) {
    // A page switch whose variable matches gives both names, so key K with variable V becomes "`K`
    // (`%V%`)". A variable that no page switch holds falls through to the bare "`%V%`".
    for (const ScriptKey& key : kPageSwitches) {
        if (std::string(key.variable) == variable) {
            return "`" + std::string(key.key) + "` (`%" + variable + "%`)";
        }
    }
    return "`%" + std::string(variable) + "%`";
}

// Looks the other way, from a key name to its variable. The empty string comes back when no page
// switch has that key.
const char* pageSwitchVariable(const char* key) {
    for (const ScriptKey& pageSwitch : kPageSwitches) {
        if (std::string(pageSwitch.key) == key) {
            return pageSwitch.variable;
        }
    }
    return "";
}

// Only the first occurrence is kept, so the list holds each section once, in the order sections
// first appear.
void addSection(std::vector<std::string>& sections, const std::string& section) {
    if (std::find(sections.begin(), sections.end(), section) == sections.end()) {
        sections.push_back(section);
    }
}

// A setup whose script and language file are empty, on a machine that
// names no folder: what setup makes of nothing.
std::unique_ptr<SetupContext> emptySetup() {
    auto emptyFile = [](const std::string&) { return IniDocument(); };
    return std::make_unique<SetupContext>(SystemFacts{}, "", emptyFile, hostCodec());
}

} // namespace

// Walks the tables in a fixed order, and each table has its own read rule. The readWhen texts are
// Markdown, with backticks around key names.
std::vector<ScriptKeyRow> scriptKeyRows() {
    std::vector<ScriptKeyRow> rows;
    for (const ScriptKey& key : kGeneralInfo) {
        rows.push_back({key, "always; stored even when empty"});
    }
    for (const ScriptKey& key : kDefaultFolders) {
        rows.push_back({key, "always, and expanded there and then; stored even when empty"});
    }
    for (const ScriptKey& key : kLanguageKeys) {
        rows.push_back({key, "always; stored when not empty"});
    }
    for (const ScriptKey& key : kRequirements) {
        rows.push_back({key, "always; stored when not empty"});
    }
    // Each program gives two rows, its flag and then its command, and the command is read only
    // when the flag is on. For example, a flag key F yields "when `F` is on".
    for (const ProgramKeys* program : {&kProgramBeforeInstall, &kProgramAfterInstall, &kProgramBeforeUninstall}) {
        rows.push_back({program->flag, "always"});
        rows.push_back({program->command, "when `" + std::string(program->flag.key) + "` is on"});
    }
    for (const ScriptKey& key : kPageSwitches) {
        rows.push_back({key, "always; stored when not empty"});
    }
    for (const SwitchedKey& setting : kWindowSettings) {
        rows.push_back({setting.key, "when " + switchText(setting.condition) + " is on; stored when not empty"});
    }
    for (const SwitchedKey& file : kPageFiles) {
        rows.push_back({file.key, "when " + switchText(file.condition) + " is on; stored when not empty"});
    }
    // A box's shown key depends on the page switch whose key is FinishDialog, which is found by
    // its key name. The box's ticked and file keys depend on the shown key instead.
    for (const FinishBoxKeys* box : {&kViewReadmeBox, &kRunApplicationBox}) {
        const std::string shown = "when `" + std::string(box->shown.key) + "` is on";
        rows.push_back({box->shown, "when " + switchText(pageSwitchVariable("FinishDialog")) + " is on"});
        rows.push_back({box->ticked, shown});
        rows.push_back({box->file, shown + "; stored when not empty"});
    }
    return rows;
}

// The order is: the code page key, every numbered text and then the optional ones, each group's
// dialog texts, and the uninstaller's texts. Numbered texts are named by their number, so text 21
// becomes key "21". Only dialog texts carry a variable.
std::vector<LanguageKey> languageKeys() {
    std::vector<LanguageKey> keys;
    keys.push_back({codepage::kSection, codepage::kKey, nullptr});
    for (StringText number : kAllStringTexts) {
        keys.push_back({"STRINGS", std::to_string(number), nullptr});
    }
    for (StringText number : kOptionalStringTexts) {
        keys.push_back({"STRINGS", std::to_string(number), nullptr});
    }
    for (DialogTexts group : kAllDialogTexts) {
        for (const DialogText& text : dialogTexts(group)) {
            keys.push_back({text.section, text.key, text.variable});
        }
    }
    for (UninstallText text : kAllUninstallTexts) {
        keys.push_back({"UNINSTALL_DIALOG", uninstallTextKey(text), nullptr});
    }
    // The uninstaller finds the code page among the texts setup.log carries.
    keys.push_back({"UNINSTALL_DIALOG", codepage::kKey, nullptr});
    return keys;
}

// Key sections come first, in row order. A record section with the same name as a key section
// keeps the earlier place.
std::vector<std::string> scriptSections() {
    std::vector<std::string> sections;
    for (const ScriptKeyRow& row : scriptKeyRows()) {
        addSection(sections, row.key.section);
    }
    for (const RecordSection& section : kRecordSections) {
        addSection(sections, section.name);
    }
    return sections;
}

// The plan of an empty setup gives the order. Each file group adds its folders section and then
// its files section, and the four other sections follow. This list is not checked for duplicates.
std::vector<std::string> recordSectionsInOrder() {
    std::unique_ptr<SetupContext> context = emptySetup();
    const InstallPlan plan = planInstallation(*context);
    std::vector<std::string> sections;
    for (const FileGroupPlan& group : plan.fileGroups) {
        sections.push_back(group.folders.name);
        sections.push_back(group.files.name);
    }
    for (const char* name : {plan.registryEntries.name, plan.fileTypes.name, plan.shortcuts.name, plan.iniFiles.name}) {
        sections.push_back(name);
    }
    return sections;
}

std::vector<std::string> languageSections() {
    std::vector<std::string> sections;
    for (const LanguageKey& key : languageKeys()) {
        addSection(sections, key.section);
    }
    return sections;
}

// Store names that are some key's variable are dropped. A run-time variable is kept even if a key
// uses it, because only store names are filtered. The std::set sorts the names and merges
// duplicates, so the returned vector is sorted.
std::vector<std::string> setupVariables() {
    std::unique_ptr<SetupContext> context = emptySetup();

    std::set<std::string> keyVariables;
    for (const ScriptKey& key : allScriptKeys()) {
        if (key.variable) {
            keyVariables.insert(key.variable);
        }
    }
    std::set<std::string> variables(std::begin(kRunTimeVariables), std::end(kRunTimeVariables));
    for (const std::string& name : context->variableStore().names()) {
        // Reading a switch makes its variable, empty: it is a key's all the same.
        if (keyVariables.count(name) == 0) {
            variables.insert(name);
        }
    }
    return std::vector<std::string>(variables.begin(), variables.end());
}
