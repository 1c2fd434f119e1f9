#pragma once

#include <optional>
#include <string>

class SetupContext;

// What the application data record of an earlier installation of the same
// company, product and version holds; a value it lacks is none.
struct EarlierInstallation {
    std::optional<std::string> appDir;
    std::optional<std::string> shortcutFolder;
};

// What follows the answer to the reinstall question.
enum class ReinstallAction {
    StartUninstaller, // Yes: the earlier installation's uninstaller takes over
    InstallOver,      // No: the wizard goes on with the earlier folders
    Stop,             // Cancel, Esc or anything else
};

ReinstallAction reinstallAction(int answer);

// Installing over: the earlier folders become the defaults and the choices.
void useEarlierFolders(SetupContext& context, const EarlierInstallation& earlier);

// The Add/Remove Programs key of a product, below HKEY_LOCAL_MACHINE.
std::string uninstallKeyOf(const std::string& productName);

// How an uninstaller is started from its command in the Add/Remove Programs
// entry: the command with its first character made a quote, and the folder
// of the program between the first and the last character.
struct UninstallerStart {
    std::string commandLine;
    std::string folder;
};
UninstallerStart uninstallerStart(const std::string& uninstallString);
