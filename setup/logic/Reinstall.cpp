/*
 * Handles an earlier installation of the product: maps the answer to the reinstall question to an
 * action, carries the earlier folders into the variables when installing over, and works out how
 * to start the uninstaller recorded in the Add/Remove Programs entry. uninstallerStart trims the
 * recorded command, splits it into program and arguments with splitCommand, which asks the
 * caller's exists callback about candidate program paths, then quotes the program and takes its
 * folder from it.
 */
#include "setup/logic/Reinstall.h"

#include "base/script/SetupContext.h"
#include "base/text/Path.h"
#include "setup/logic/WizardMessages.h"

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

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string withoutBlanksAround(const std::string& text) {
    std::string::size_type first = 0, end = text.size();
    while (first < end && isBlank(text[first]))
        ++first;
    while (end > first && isBlank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

bool endsInExe(const std::string& text, std::string::size_type end) {
    // Fewer than four characters before the blank cannot end in ".exe"; the check also keeps
    // substr in range.
    if (end < 4)
        return false;
    std::string extension = text.substr(end - 4, 4);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return extension == ".exe";
}

struct ProgramAndArguments {
    std::string program;
    std::string arguments;
};

ProgramAndArguments splitCommand(const std::string& command, const std::function<bool(const std::string&)>& exists) {
    // command is never empty here: uninstallerStart returns before calling on a blank command, so
    // command[0] exists.
    if (command[0] == '"') {
        std::string::size_type close = command.find('"', 1);
        if (close == std::string::npos)
            return {command.substr(1), ""};
        return {command.substr(1, close - 1), withoutBlanksAround(command.substr(close + 1))};
    }
    if (exists(command))
        return {command, ""};
    for (std::string::size_type blank = command.size(); blank-- > 0;) {
        if (isBlank(command[blank]) && endsInExe(command, blank) && exists(command.substr(0, blank)))
            return {command.substr(0, blank), withoutBlanksAround(command.substr(blank))};
    }
    return {command, ""};
}

} // namespace

UninstallerStart uninstallerStart(const std::string& uninstallString,
                                  const std::function<bool(const std::string&)>& exists) {
    UninstallerStart start;
    std::string command = withoutBlanksAround(uninstallString);
    if (command.empty())
        return start;
    ProgramAndArguments parts = splitCommand(command, exists);
    // The program is quoted even when the recorded command had no quotes, so blanks in its path
    // keep it one argument.
    start.commandLine = "\"" + parts.program + "\"";
    if (!parts.arguments.empty())
        start.commandLine += " " + parts.arguments;
    std::string fileName;
    splitPath(parts.program, start.folder, fileName);
    return start;
}
