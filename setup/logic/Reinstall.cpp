#include "logic/Reinstall.h"

#include "logic/Messages.h"
#include "logic/Path.h"
#include "logic/SetupContext.h"

ReinstallAction reinstallAction(int answer) {
    switch (answer) {
    case MSG_REINSTALL_YES:
        return ReinstallAction::StartUninstaller;
    case MSG_REINSTALL_NO:
        return ReinstallAction::InstallOver;
    default:
        return ReinstallAction::Stop;
    }
}

void useEarlierFolders(SetupContext& context, const EarlierInstallation& earlier) {
    // The folders as the earlier installation recorded them, expanded then.
    if (earlier.appDir) {
        context.setLiteralVariable("DefaultInstallationPath", *earlier.appDir);
        context.setLiteralVariable("AppDir", *earlier.appDir);
    }
    if (earlier.shortcutFolder) {
        context.setLiteralVariable("DefaultShortcutFolderName", *earlier.shortcutFolder);
        context.setLiteralVariable("OutputProgramGroup", *earlier.shortcutFolder);
    }
}

std::string uninstallKeyOf(const std::string& productName) {
    return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + productName;
}

UninstallerStart uninstallerStart(const std::string& uninstallString) {
    UninstallerStart start;
    start.commandLine = uninstallString;
    if (start.commandLine.empty())
        return start;
    start.commandLine[0] = '"';
    std::string path = start.commandLine.size() >= 2 ? start.commandLine.substr(1, start.commandLine.size() - 2) : "";
    std::string fileName;
    splitPath(path, start.folder, fileName);
    return start;
}
