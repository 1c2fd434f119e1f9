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
