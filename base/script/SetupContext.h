#pragma once

#include "base/log/UninstallLog.h"
#include "base/script/DialogTexts.h"
#include "base/script/IniDocument.h"
#include "base/script/LanguageCodePage.h"
#include "base/script/ProgramCommand.h"
#include "base/script/StepTable.h"
#include "base/script/SystemFacts.h"
#include "base/script/VariableStore.h"
#include "base/text/TextCodec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct ScriptKey;

// Reads a file of the setup folder by its name, as the bytes it holds.
// Throws FileException (the name as given, "Can not open file") when the
// file cannot be read.
using DocumentReader = std::function<IniDocument(const std::string& fileName)>;

// The one object of a run: the setup script, the current language file, the
// variable store, the step table and the choices that the wizard pages hand
// on. Made from documents and system facts; it reads nothing else.
//
// Everything it holds is UTF-8. A language file is decoded once, when it is
// read, from the code page it declares (LanguageCodePage.h). Setup.ini
// declares none of its own: a byte-order mark makes it UTF-8, else it is
// in the code page of the default language's file, which its author wrote
// beside it, else in the system's.
class SetupContext {
public:
    // Reads "Setup.ini" and the language file through the reader and sets the
    // predefined folders from the facts. Throws the reader's FileException
    // when one of the files is missing.
    SetupContext(const SystemFacts& facts, const std::string& programFolder, DocumentReader reader,
                 const TextCodec& codec);
    SetupContext(const SetupContext&) = delete;
    SetupContext& operator=(const SetupContext&) = delete;

    void setVariable(const std::string& name, const std::string& value) { variables.setVariable(name, value); }
    // What a user typed or chose, or what the system reported: never expanded.
    void setLiteralVariable(const std::string& name, const std::string& value) {
        variables.setLiteralVariable(name, value);
    }
    // A variable that names a file setup opens (kOpenedFileVariables) gives
    // its path as openedPath turns it.
    std::string getVariable(const std::string& name);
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

    // Copies a script value into a variable (by default named as the key) when
    // it is not empty; tells whether it was.
    bool loadFromScript(const char* section, const char* key, const char* variable = nullptr);

    int sectionLineCount(const std::string& section) const { return script.sectionLineCount(section); }
    bool sectionLine(const std::string& section, int index, std::string& line) const {
        return script.sectionLine(section, index, line);
    }
    const IniDocument& scriptReader() const { return script; }
    const IniDocument& languageReader() const { return language; }
    // The code page the current language's file is written in; it changes
    // with the language. Its texts are UTF-8 here: the code page only picks
    // a font with the language's letters.
    unsigned languageCodePage() const { return codepage::ofLanguage(language); }
    // The conversions the files were decoded with, for the logs to be written.
    const TextCodec& textCodec() const { return *codec; }
    // The folder the script and the language files were read from.
    const std::string& programFolder() const { return folder; }

    // A setup that is one file reads the files of its installation folder
    // from its own parts, extracted into a folder of their own, and never
    // from the folder beside it, which %SourceDir% names and which may hold
    // anything a download folder holds. That folder takes the place of the
    // program's own folder in the facts too, where the registration tool a
    // package ships is looked for. Names are the parts' ("/" between
    // folders).
    void readPartsFrom(const std::string& partsFolder, const std::vector<std::string>& partNames);
    // The path as setup opens it: a path below %SourceDir% that names one of
    // the parts is that part's file; any other as it stands, quotes kept.
    std::string openedPath(const std::string& path);
    const SystemFacts& systemFacts() const { return facts; }

    bool isSilent() const { return silent; }

    // Copies a text of the current language file into a variable when it is
    // not empty; tells whether it was.
    bool loadText(const char* section, const char* key, const char* variable);
    // Numbered text of section STRINGS of the current language file, never
    // expanded; the empty text when missing.
    std::string stringText(int number) const;
    // Item `index` of "SetupLanguages"; "English" and false when there is none.
    bool languageName(int index, std::string& name);
    // Reads "<name>.dat" as the current language file and reloads the texts
    // of the pages that follow the language page. Throws FileException when
    // the file cannot be read or its name would reach another folder.
    bool switchLanguage(const std::string& name);

    StepTable& steps() { return stepTable; }
    const StepTable& steps() const { return stepTable; }

    // RUNAPPS: the commands stay raw until they are used. The program
    // before installation is expanded when it is asked for, not when the
    // script is read: setup sets SourceDir only after the script, and a
    // program beside setup is named with it.
    std::optional<ProgramCommand> programBeforeInstall();
    const std::optional<std::string>& commandAfterInstall() const { return afterInstall; }
    const std::optional<std::string>& commandBeforeUninstall() const { return beforeUninstall; }

    // Starts the uninstall log of an installation. A log that an earlier
    // installation of this run left is handed back, to be written first.
    std::unique_ptr<UninstallLog> startUninstallLog(const UninstallLogStart& start);
    UninstallLog* uninstallLog() const { return uninstall.get(); }

    // Whether a file in use could only be replaced at the next restart; the
    // progress page records it when the installation is over.
    bool restartNeeded() const { return restart; }
    void setRestartNeeded(bool needed) { restart = needed; }

    bool viewReadmeBoxShown() const { return viewReadmeShown; }
    bool viewReadmeBoxTicked() const { return viewReadmeTicked; }
    bool runApplicationBoxShown() const { return runApplicationShown; }
    bool runApplicationBoxTicked() const { return runApplicationTicked; }
    bool viewReadmeChosen() const { return viewReadmeWanted; }
    void setViewReadmeChosen(bool chosen) { viewReadmeWanted = chosen; }
    bool runApplicationChosen() const { return runApplicationWanted; }
    void setRunApplicationChosen(bool chosen) { runApplicationWanted = chosen; }

private:
    void loadScript();
    IniDocument decodedScript(const IniDocument& raw) const;
    void loadDefaultFolders();
    bool readFlag(const ScriptKey& flag) const;
    void loadPrograms();
    void loadPageSettings();
    void loadFinishPageSettings();
    void openLanguage(const std::string& fileName);
    void loadTexts(DialogTexts group);
    bool anyPageOn();
    void fillStepTable();

    SystemFacts facts;
    std::string folder;
    std::string partsFolder;
    std::set<std::string> partNames; // as comparablePath has them
    DocumentReader read;
    const TextCodec* codec;
    IniDocument script;
    IniDocument language;
    VariableStore variables;
    StepTable stepTable;
    std::unique_ptr<UninstallLog> uninstall;
    std::optional<std::string> beforeInstall;
    std::optional<std::string> afterInstall;
    std::optional<std::string> beforeUninstall;
    bool silent = false;
    bool restart = false;
    bool viewReadmeShown = false;
    bool viewReadmeTicked = false;
    bool runApplicationShown = false;
    bool runApplicationTicked = false;
    bool viewReadmeWanted = false;
    bool runApplicationWanted = false;
};
