#pragma once

#include <functional>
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
// entry, blanks around it left out:
// - a command that starts with a quote names the program up to the next
//   quote (to its end when there is none), and what follows are arguments;
// - an unquoted command is the program as a whole when that exists;
//   otherwise the program is the longest start of it that ends in ".exe"
//   (in any case) right before a blank and exists, and the rest are
//   arguments; when none exists, the whole text is the program, which then
//   fails to start. The longest start wins, so a folder with ".exe " in its
//   name does not cut the path.
// The command line has the program quoted, then a blank and the arguments if
// there are any; the folder is the program's own. A blank command gives an
// empty start.
struct UninstallerStart {
    std::string commandLine;
    std::string folder;
};
UninstallerStart uninstallerStart(const std::string& uninstallString,
                                  const std::function<bool(const std::string&)>& exists);
