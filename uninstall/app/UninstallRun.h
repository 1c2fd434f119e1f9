#pragma once

#include "uninstall/app/OriginalProcess.h"
#include "uninstall/logic/UninstallOptions.h"

#include <windows.h>

#include <string>

// One run of the uninstaller on the installation in the folder: its log
// (refused: a box unless silent, exit code 2), the question (No: exit code
// 1), the program to run first, the removal with its progress window, the
// report file, the result and the restart question. The exit code goes to
// the original uninstaller before what had to wait for its end is removed.
// Returns the exit code (UninstallExitCode).
int uninstallInstallation(HINSTANCE instance, const UninstallOptions& options, const std::string& folder,
                          OriginalProcess& original);

// Tells the user, unless the run is silent, that the folder holds no log the
// uninstaller can use; nothing was changed.
void reportRefusedLog(const std::string& folder, bool silent);
