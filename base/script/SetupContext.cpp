/*
 * Builds the state of one setup run. The constructor reads Setup.ini through the document reader,
 * decodes it, opens the default language file, and copies script values and language texts into
 * the variable store in the order the ScriptKeys tables need. Page switches are loaded before
 * everything they gate, and the step table is filled last from those switches. Afterwards
 * getVariable can redirect file paths into an extracted parts folder once readPartsFrom has been
 * called, and switchLanguage reloads the page texts from another language file.
 */
#include "base/script/SetupContext.h"
#include "base/text/ListItems.h"

#include "base/failure/FileException.h"
#include "base/script/RecordFields.h"
#include "base/script/ScriptKeys.h"
#include "base/text/Path.h"
#include "base/text/Utf8.h"

#include <algorithm>
#include <cstring>

namespace {

// The pages in step order with the texts each loads.
struct PageTexts {
    // A variable read as a switch; the page's texts are loaded only when it is on.
    const char* pageSwitch;
    DialogTexts texts;
};

// fillStepTable indexes this array by step minus StepTable::WelcomePage, so its order must match
// the steps from WelcomePage to StartPage.
constexpr PageTexts kPagesAfterLanguage[] = {
    {"DlgWelcomeDialog", DialogTexts::Welcome},
    {"DlgLicenseDialog", DialogTexts::License},
    {"DlgReadmeDialog", DialogTexts::Readme},
    {"DlgUserInfoDialog", DialogTexts::UserInfo},
    {"DlgTargetDirectoryDialog", DialogTexts::TargetDirectory},
    {"DlgProgramGroupDialog", DialogTexts::ProgramGroup},
    {"DlgStartDialog", DialogTexts::Start},
};

// Any backslash, slash, colon or ".." counts: "..\x.dat" and "C:x.dat" are refused, "Deutsch.dat"
// passes, and "a..b.dat" is refused because ".." is searched anywhere in the name.
bool reachesAnotherFolder(const std::string& fileName) {
    return fileName.find_first_of("\\/:") != std::string::npos || fileName.find("..") != std::string::npos;
}

// Only a backslash counts as a separator: "C:\Program Files\App" gives "App", while "App" or
// "C:/App" gives the empty text.
std::string lastPathPart(const std::string& path) {
    std::string::size_type cut = path.rfind('\\');
    return cut == std::string::npos ? std::string() : path.substr(cut + 1);
}

} // namespace

SetupContext::SetupContext(const SystemFacts& facts, const std::string& programFolder, DocumentReader reader,
                           const TextCodec& codec)
    : facts(facts), folder(programFolder), read(std::move(reader)), codec(&codec) {
    // Set before the script is read, so that script values may refer to it.
    setVariable("ProgramFiles", facts.folders.programFiles);
    // A FileException from loadScript leaves the constructor, so no partly read context is ever
    // returned.
    loadScript();
}

// Stores under `variable`, or under the key itself when that is null; getValue's result decides
// both whether anything is stored and what is returned.
bool SetupContext::loadFromScript(const char* section, const char* key, const char* variable) {
    std::string value;
    if (!script.getValue(section, key, "", value)) {
        return false;
    }
    setVariable(variable ? variable : key, value);
    return true;
}

void SetupContext::loadScript() {
    // Predefined folders come first so that the default folders expanded below can refer to them.
    setPredefinedFolders(variables, facts, folder);
    // decodedScript needs the raw bytes to find the language file whose code page decodes the
    // script.
    script = decodedScript(read("Setup.ini"));

    for (const ScriptKey& k : kGeneralInfo) {
        std::string value;
        script.getValue(k.section, k.key, "", value);
        setVariable(k.variable, value);
    }
    // SetupType belongs to kGeneralInfo, so it is stored by now; only the decimal value 1 makes
    // the run silent.
    silent = getVariableNumber("SetupType", 10) == 1;
    setVariable("CommonFiles", facts.folders.commonFiles);

    loadDefaultFolders();

    for (const ScriptKey& k : kLanguageKeys) {
        loadFromScript(k.section, k.key, k.variable);
    }
    std::string languageName = getVariable("DefaultSetupLanguage");
    openLanguage(languageName.empty() ? "English.dat" : languageName + ".dat");

    for (const ScriptKey& k : kRequirements) {
        loadFromScript(k.section, k.key, k.variable);
    }
    loadPrograms();
    // Page switches must be loaded before kWindowSettings and loadPageSettings, whose conditions
    // read them.
    for (const ScriptKey& k : kPageSwitches) {
        loadFromScript(k.section, k.key, k.variable);
    }
    // The reinstall texts are loaded whichever pages are on.
    loadTexts(DialogTexts::Reinstall);
    for (const SwitchedKey& s : kWindowSettings) {
        if (isVariableTrue(s.condition)) {
            loadFromScript(s.key.section, s.key.key, s.key.variable);
        }
    }
    loadPageSettings();
    // ExitSetup texts are loaded only when at least one wizard page is on.
    if (anyPageOn()) {
        loadTexts(DialogTexts::ExitSetup);
    }
    // Runs last, because it reads every page switch loaded above.
    fillStepTable();
}

void SetupContext::loadDefaultFolders() {
    // Expanded once here, after ProgramFiles and the predefined folders are set. AppDir starts as
    // the same path, and DefaultDirectoryName as its last backslash-separated part.
    const ScriptKey& installation = kDefaultFolders[0];
    std::string path;
    script.getValue(installation.section, installation.key, "", path);
    expandVariables(path);
    setVariable(installation.variable, path);
    setVariable("AppDir", path);
    setVariable("DefaultDirectoryName", lastPathPart(path));

    const ScriptKey& programFolder = kDefaultFolders[1];
    std::string group;
    script.getValue(programFolder.section, programFolder.key, "", group);
    expandVariables(group);
    setVariable(programFolder.variable, group);
    setVariable("OutputProgramGroup", group);
}

// Flags have no variable and are never expanded; a missing key reads as false.
bool SetupContext::readFlag(const ScriptKey& flag) const {
    return script.getBool(flag.section, flag.key, false);
}

void SetupContext::loadPrograms() {
    std::string command;
    // When its flag is on, the program before installation is kept even if getValue fails, while
    // the other two programs are kept only when getValue succeeds.
    if (readFlag(kProgramBeforeInstall.flag)) {
        script.getValue(kProgramBeforeInstall.command.section, kProgramBeforeInstall.command.key, "", command);
        beforeInstall = command;
    }
    if (readFlag(kProgramAfterInstall.flag) &&
        script.getValue(kProgramAfterInstall.command.section, kProgramAfterInstall.command.key, "", command)) {
        afterInstall = command;
    }
    if (readFlag(kProgramBeforeUninstall.flag) &&
        script.getValue(kProgramBeforeUninstall.command.section, kProgramBeforeUninstall.command.key, "", command)) {
        beforeUninstall = command;
    }
}

std::optional<ProgramCommand> SetupContext::programBeforeInstall() {
    if (!beforeInstall) {
        return std::nullopt;
    }
    // Expanded now, field by field, so a SourceDir set after the script was read takes effect and
    // a comma inside a value stays in its own field.
    return ProgramCommand(expandFields(*beforeInstall, variables));
}

void SetupContext::loadPageSettings() {
    if (isVariableTrue("DlgLanguageDialog")) {
        loadTexts(DialogTexts::Language);
    }
    for (const PageTexts& page : kPagesAfterLanguage) {
        if (!isVariableTrue(page.pageSwitch)) {
            continue;
        }
        // Only the licence and readme pages have files; each is read just before its page's texts.
        for (const SwitchedKey& file : kPageFiles) {
            if (std::strcmp(file.condition, page.pageSwitch) == 0) {
                loadFromScript(file.key.section, file.key.key, file.key.variable);
            }
        }
        loadTexts(page.texts);
    }
    // Process texts are loaded whether or not any page is on.
    loadTexts(DialogTexts::Process);
    if (isVariableTrue("DlgFinishDialog")) {
        loadTexts(DialogTexts::Finish);
        loadFinishPageSettings();
    }
}

bool SetupContext::anyPageOn() {
    bool on = isVariableTrue("DlgLanguageDialog") || isVariableTrue("DlgFinishDialog");
    for (const PageTexts& page : kPagesAfterLanguage) {
        // Every switch is evaluated; once any page is on, `on` stays true.
        on = isVariableTrue(page.pageSwitch) || on;
    }
    return on;
}

void SetupContext::loadFinishPageSettings() {
    viewReadmeShown = readFlag(kViewReadmeBox.shown);
    // The tick state, the check-box text and the file are read only when the box is shown.
    if (viewReadmeShown) {
        viewReadmeTicked = readFlag(kViewReadmeBox.ticked);
        loadTexts(DialogTexts::FinishCheck1);
        loadFromScript(kViewReadmeBox.file.section, kViewReadmeBox.file.key, kViewReadmeBox.file.variable);
    }
    runApplicationShown = readFlag(kRunApplicationBox.shown);
    if (runApplicationShown) {
        runApplicationTicked = readFlag(kRunApplicationBox.ticked);
        loadTexts(DialogTexts::FinishCheck2);
        loadFromScript(kRunApplicationBox.file.section, kRunApplicationBox.file.key, kRunApplicationBox.file.variable);
    }
}

IniDocument SetupContext::decodedScript(const IniDocument& raw) const {
    // A byte-order mark makes the script UTF-8, with invalid sequences replaced, and no language
    // file is read to decode it.
    if (utf8::startsWithMark(raw.text())) {
        return IniDocument(utf8::replaceInvalid(raw.text()));
    }
    unsigned page = codepage::kSystem;
    // The default language's name is read as the system would read the
    // file name; a language file that cannot be read is reported when it
    // is opened for its texts.
    std::string name;
    raw.getValue("SETUP_INFO", "DefaultSetupLanguage", "", name);
    // The name is still in undecoded script bytes, so it is decoded with the system code page to
    // build the file name.
    name = codec->decode(name, codepage::kSystem);
    const std::string fileName = (name.empty() ? std::string("English") : name) + ".dat";
    // A name that would reach another folder keeps the system code page; the same name then fails
    // in openLanguage.
    if (!reachesAnotherFolder(fileName)) {
        try {
            page = codepage::ofLanguage(read(fileName));
        } catch (const FileException&) {
            // Reported by openLanguage, which reads the same file.
        }
    }
    return IniDocument(codec->decode(raw.text(), page));
}

void SetupContext::openLanguage(const std::string& fileName) {
    // A language name is a file name beside the program: one that would reach
    // another folder fails like a missing file.
    if (reachesAnotherFolder(fileName)) {
        throw FileException(fileName, FileException::CannotOpen);
    }
    const IniDocument raw = read(fileName);
    // Decoded with the code page the language file itself declares.
    language = IniDocument(codec->decode(raw.text(), codepage::ofLanguage(raw)));
}

bool SetupContext::loadText(const char* section, const char* key, const char* variable) {
    std::string value;
    if (!language.getValue(section, key, "", value)) {
        return false;
    }
    setVariable(variable, value);
    return true;
}

void SetupContext::loadTexts(DialogTexts group) {
    for (const DialogText& text : dialogTexts(group)) {
        loadText(text.section, text.key, text.variable);
    }
}

std::string SetupContext::stringText(int number) const {
    std::string text;
    // The number becomes the key, so 12 reads key "12" of STRINGS.
    language.getValue("STRINGS", std::to_string(number), "", text);
    return text;
}

bool SetupContext::languageName(int index, std::string& name) {
    // Indexes into the comma-separated SetupLanguages list.
    if (getListItem(getVariable("SetupLanguages"), ',', index, name)) {
        return true;
    }
    name = "English";
    return false;
}

bool SetupContext::switchLanguage(const std::string& name) {
    // Failure comes only as openLanguage's FileException, thrown before any variable changes;
    // otherwise the result is true.
    openLanguage(name + ".dat");
    setVariable("DefaultSetupLanguage", name);
    // The reinstall question and the language page itself keep their texts.
    for (const PageTexts& page : kPagesAfterLanguage) {
        if (isVariableTrue(page.pageSwitch)) {
            loadTexts(page.texts);
        }
    }
    loadTexts(DialogTexts::Process);
    if (isVariableTrue("DlgFinishDialog")) {
        loadTexts(DialogTexts::Finish);
        // Both check-box texts load whenever the finish page is on, whether or not their boxes are
        // shown.
        loadTexts(DialogTexts::FinishCheck1);
        loadTexts(DialogTexts::FinishCheck2);
    }
    // ExitSetup is reloaded here whether or not any page is on.
    loadTexts(DialogTexts::ExitSetup);
    return true;
}

void SetupContext::fillStepTable() {
    StepTable::PageSwitches switches;
    switches.pages[StepTable::LanguagePage] = isVariableTrue("DlgLanguageDialog");
    for (int step = StepTable::WelcomePage; step <= StepTable::StartPage; ++step) {
        switches.pages[step] = isVariableTrue(kPagesAfterLanguage[step - StepTable::WelcomePage].pageSwitch);
    }
    switches.finishPage = isVariableTrue("DlgFinishDialog");
    stepTable.fill(switches, silent);
}

std::unique_ptr<UninstallLog> SetupContext::startUninstallLog(const UninstallLogStart& start) {
    // The earlier log, or null when none was started, goes back to the caller; this object keeps
    // only the new one.
    std::unique_ptr<UninstallLog> earlier = std::move(uninstall);
    uninstall = std::make_unique<UninstallLog>(start);
    return earlier;
}

std::string SetupContext::getVariable(const std::string& name) {
    std::string value = variables.getVariable(name);
    // The raw value is returned unless parts are in use and the name is one of
    // kOpenedFileVariables.
    if (partsFolder.empty() || std::none_of(std::begin(kOpenedFileVariables), std::end(kOpenedFileVariables),
                                            [&name](const char* opened) { return name == opened; })) {
        return value;
    }
    return openedPath(value);
}

void SetupContext::readPartsFrom(const std::string& folder, const std::vector<std::string>& names) {
    // facts.moduleFolder follows the parts folder, and the new names replace any earlier set
    // rather than adding to it.
    partsFolder = folder;
    facts.moduleFolder = folder;
    partNames.clear();
    for (const std::string& name : names) {
        partNames.insert(comparablePath(name));
    }
}

std::string SetupContext::openedPath(const std::string& path) {
    // Quotes around the whole path are removed for the checks and put back on the result.
    const bool quoted = path.size() >= 2 && path.front() == '"' && path.back() == '"';
    const std::string bare = quoted ? path.substr(1, path.size() - 2) : path;
    const std::string source = variables.getVariable("SourceDir");
    // The path is returned unchanged when no parts folder is set, SourceDir is empty, or the path
    // is outside SourceDir or is SourceDir itself.
    if (partsFolder.empty() || source.empty() || !isWithinFolder(bare, source) || samePath(bare, source)) {
        return path;
    }
    // comparablePath keeps every character in its place but a trailing
    // separator, so the name below the folder starts at the same place in
    // both forms.
    const std::string folderForm = comparablePath(source);
    // Example: a folder form "C:\Dl" has 5 characters, so start is 6 and "C:\Dl\sub/a.txt" gives
    // "sub/a.txt"; a folder form that ends in a backslash needs no extra character.
    const std::size_t start = folderForm.size() + (folderForm.back() == '\\' ? 0 : 1);
    // Only a name listed in partNames is redirected; any other path below SourceDir is returned as
    // given.
    if (partNames.count(comparablePath(bare).substr(start)) == 0) {
        return path;
    }
    std::string name = bare.substr(start);
    // Forward slashes in the part name become backslashes before the name is joined onto
    // partsFolder.
    std::replace(name.begin(), name.end(), '/', '\\');
    const std::string part = joinPath(partsFolder, name.c_str());
    return quoted ? "\"" + part + "\"" : part;
}
