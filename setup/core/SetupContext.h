#pragma once

#include "DialogTexts.h"
#include "IniReader.h"
#include "StepTable.h"
#include "VariableStore.h"
#include "engine/ProgramCommand.h"
#include "engine/UninstallLog.h"
#include "support/ModuleFolder.h"

#include <memory>
#include <optional>
#include <string>

// The one object of a run: the setup script, the current language file, the
// variable store and the choices that the wizard pages hand on.
class SetupContext {
public:
    // Reads "Setup.ini" and the language file from programFolder and requires
    // "setup.zip" in the current folder. Throws FileException when one of them
    // is missing.
    explicit SetupContext(const std::string& programFolder = moduleFolder());
    SetupContext(const SetupContext&) = delete;
    SetupContext& operator=(const SetupContext&) = delete;

    void setVariable(const std::string& name, const std::string& value) { variables.setVariable(name, value); }
    std::string getVariable(const std::string& name) { return variables.getVariable(name); }
    void expandVariables(std::string& text) { variables.expandVariables(text); }
    bool isVariableTrue(const std::string& name) { return variables.isVariableTrue(name); }
    std::uint32_t getVariableNumber(const std::string& name, int base) {
        return variables.getVariableNumber(name, base);
    }
    FontDescription getVariableFont(const std::string& name) { return variables.getVariableFont(name); }
    bool variableExists(const std::string& name) const { return variables.exists(name); }
    VariableStore& variableStore() { return variables; }

    std::string productName() { return getVariable("ProductName"); }
    std::string companyName() { return getVariable("CompanyName"); }
    std::string productVersion() { return getVariable("ProductVersion"); }
    std::string appDir() { return getVariable("AppDir"); }
    void setAppDir(const std::string& folder) { setVariable("AppDir", folder); }
    void setProgramGroup(const std::string& group) { setVariable("OutputProgramGroup", group); }

    // Copies a script value into a variable (by default named as the key) when
    // it is not empty; tells whether it was.
    bool loadFromScript(const char* section, const char* key, const char* variable = nullptr);

    int sectionLineCount(const std::string& section) const { return script->sectionLineCount(section); }
    bool sectionLine(const std::string& section, int index, std::string& line) const {
        return script->sectionLine(section, index, line);
    }
    const IniReader& scriptReader() const { return *script; }
    const IniReader& languageReader() const { return *language; }
    const std::string& programFolder() const { return folder; }

    bool isSilent() const { return silent; }

    // Copies a text of the current language file into a variable when it is
    // not empty; tells whether it was.
    bool loadText(const char* section, const char* key, const char* variable);
    // Numbered text of section STRINGS of the current language file, never
    // expanded; the empty text when missing.
    std::string stringText(int number) const;
    // Item `index` of "SetupLanguages"; "English" and false when there is none.
    bool languageName(int index, std::string& name);
    // Opens "<name>.dat" beside the program as the current language file and
    // reloads the texts of the pages that follow the language page. Throws
    // FileException when the file cannot be opened.
    bool switchLanguage(const std::string& name);

    StepTable& steps() { return stepTable; }
    const StepTable& steps() const { return stepTable; }

    // RUNAPPS: the program before installation is expanded when the script is
    // read; the two other commands stay raw until they are used.
    const ProgramCommand* programBeforeInstall() const { return beforeInstall.get(); }
    const std::optional<std::string>& commandAfterInstall() const { return afterInstall; }
    const std::optional<std::string>& commandBeforeUninstall() const { return beforeUninstall; }

    // Expands the command after installation (the context keeps the expanded
    // text) and runs it, when the script has one.
    void runCommandAfterInstall();

    // Starts the uninstall log of an installation; a log left by an earlier
    // installation of this run is written out first. The log records nothing
    // when disabled (a dry run).
    UninstallLog& createUninstallLog(bool disabled);
    UninstallLog* uninstallLog() const { return uninstall.get(); }
    // Writes setup.log, when an installation made one; throws FileException
    // when it cannot be created.
    void writeUninstallLog();

    bool viewReadmeBoxShown() const { return viewReadmeShown; }
    bool viewReadmeBoxTicked() const { return viewReadmeTicked; }
    bool runApplicationBoxShown() const { return runApplicationShown; }
    bool runApplicationBoxTicked() const { return runApplicationTicked; }
    bool viewReadmeChosen() const { return viewReadmeWanted; }
    void setViewReadmeChosen(bool chosen) { viewReadmeWanted = chosen; }
    bool runApplicationChosen() const { return runApplicationWanted; }
    void setRunApplicationChosen(bool chosen) { runApplicationWanted = chosen; }

private:
    void loadScript(const char* fileName);
    void loadDefaultFolders();
    void loadPrograms();
    void loadPageSettings();
    void loadFinishPageSettings();
    void openLanguage(const std::string& fileName);
    void loadTexts(DialogTexts group);
    bool anyPageOn();
    void fillStepTable();

    std::string folder;
    std::unique_ptr<IniReader> script;
    std::unique_ptr<IniReader> language;
    VariableStore variables;
    StepTable stepTable;
    std::unique_ptr<UninstallLog> uninstall;
    std::unique_ptr<ProgramCommand> beforeInstall;
    std::optional<std::string> afterInstall;
    std::optional<std::string> beforeUninstall;
    bool silent = false;
    bool viewReadmeShown = false;
    bool viewReadmeTicked = false;
    bool runApplicationShown = false;
    bool runApplicationTicked = false;
    bool viewReadmeWanted = false;
    bool runApplicationWanted = false;
};
