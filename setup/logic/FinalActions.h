#pragma once

#include <optional>
#include <string>

class SetupContext;

// What the run does after the finish page: a readme to view, and once its
// viewer has ended, the application to start. A dry run does neither.
struct FinalActions {
    std::optional<std::string> readme;
    std::optional<std::string> application;
};

FinalActions finalActionsOf(SetupContext& context);

// How the installed application is started: a program through CreateProcess
// in its own folder, any other file through the shell.
struct ApplicationStart {
    std::string command;       // the command line of the process, or the file the shell opens
    std::string folder;        // working folder; empty when the path has no "\"
    bool throughShell = false; // when ".exe" occurs nowhere in the path
};

ApplicationStart applicationStart(const std::string& path);

// What the system tells about the desktop's shell, which runs as the user
// who signed in, and about setup itself.
struct DesktopShellFacts {
    // Setup runs with an elevated token (an administrator's, or a user's
    // after the elevation prompt); false where the system has no elevation.
    bool setupElevated = false;
    // The desktop has a shell window, and its process is known.
    bool shellFound = false;
    // That process runs in setup's session, the user's who sees setup.
    bool shellInSetupsSession = false;
    // That process could be opened to start processes under it.
    bool shellOpened = false;
    // Whether it runs elevated; none when its token cannot be read.
    std::optional<bool> shellElevated;
};

// Who the finish page's programs run as: the desktop's user, started under
// the shell's process so that they take its token, or setup's user, started
// as setup starts any program.
enum class FinalProgramsUser { DesktopUser, Setup };

FinalProgramsUser finalProgramsUser(const DesktopShellFacts& facts);
