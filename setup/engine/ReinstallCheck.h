#pragma once

#include <string>

class SetupContext;
class SetupWindow;

// Looks for an installation of the same company, product and version and
// asks what to do with it. False when the setup must end: the earlier
// installation's uninstaller was started, or the user cancelled.
bool checkReinstall(SetupWindow& window);
bool checkReinstall(SetupContext& context, void* ownerWindow);

// Where the application data of an installation is kept, under HKLM.
std::string applicationDataKey(SetupContext& context);

// How an uninstaller is started from its command in the Add/Remove Programs
// entry: the command with its first character made a quote, and the folder
// of the program between the first and the last character.
struct UninstallerStart {
    std::string commandLine;
    std::string folder;
};
UninstallerStart uninstallerStart(const std::string& uninstallString);
