#pragma once

#include "uninstall/app/OriginalProcess.h"
#include "uninstall/logic/UninstallOptions.h"

#include <windows.h>

#include <optional>
#include <string>

// One run of the uninstaller on the installation in the folder: its log
// (refused: a box unless silent, exit code 2; one that others than
// administrators may change: exit code 5), the question (No: exit code
// 1), the program to run first, the removal with its progress window, the
// report file, the result and the restart question. The exit code goes to
// the original uninstaller before what had to wait for its end is removed.
// Returns the exit code (UninstallExitCode).
int uninstallInstallation(HINSTANCE instance, const UninstallOptions& options, const std::string& folder,
                          OriginalProcess& original);

// Tells the user, unless the run is silent, that the folder holds no log the
// uninstaller can use; nothing was changed.
void reportRefusedLog(const std::string& folder, bool silent);

// The installation's folder, its log or its ownership record, the first that
// users who are no administrators may change; none when only administrators
// may change them (or the uninstaller runs as no administrator, when it has
// nothing to protect). The log of such an installation is not trusted.
std::optional<std::string> unprotectedPartOf(const std::string& folder);

// Tells the user, unless the run is silent, that others may change the
// path, so nothing was changed.
void reportUnprotectedLog(const std::string& changeablePath, bool silent);
