#pragma once

#include "base/log/Ownership.h"
#include "setup/handlers/ChangeJournal.h"

#include <string>

class ErrorList;
class UninstallLog;

// Writes setup.log once, unless the log is disabled. Throws FileException
// (the path, "The disk is full") when the file cannot be created; the log is
// not tried again after that.
void saveUninstallLog(UninstallLog& log);

// Writes the lines not written yet as error.log, when there are any, and lists
// the file in the uninstall log. Throws FileException (the path, "The disk is
// full") when the file cannot be created; those lines are lost.
void saveErrorList(ErrorList& errors);

// The same as part of an installation that may still be undone: each file
// is announced to the journal before it is written (one that is there
// already is set aside) and is on the disk when this returns.
void saveUninstallLog(UninstallLog& log, ChangeJournal& journal);
void saveErrorList(ErrorList& errors, ChangeJournal& journal);
// The record of what the product's installations created, beside setup.log
// in the folder, written as part of the installation.
void saveOwnership(const Ownership& ownership, const std::string& folder, ChangeJournal& journal);
