#pragma once

#include <string>

// How the installed application is started: a program through CreateProcess
// in its own folder, any other file through the shell.
struct ApplicationStart {
    std::string folder;        // working folder; empty when the path has no "\"
    bool throughShell = false; // when ".exe" occurs nowhere in the path
};

ApplicationStart applicationStart(const std::string& path);
