#pragma once

#include "base/journal/JournalRecord.h"
#include "base/log/Ownership.h"
#include "base/records/InstallPlan.h"

#include <string>
#include <vector>

class ChangeJournal;
class UninstallLog;

// Takes over the earlier installations of the same product that the plan
// names, as a part of the installation before it commits. Each one's setup.log entries join this
// installation's log as older ones, and what it created joins `earlier`; so
// one uninstall removes them all. Of another version, what it created that
// this installation does not install (its log does not list it, and none of
// its lines names it) goes first: files and shortcuts (not
// its components), then folders left empty, then keys without sub-keys (its
// application data record among them); its shared and system files stay,
// taken over. A shared count that this installation raised again goes down
// by the one the earlier installation raised. `runRecords` are this
// installation's journal records so far. A folder that holds only files set
// aside until the commit goes after it: `foldersAfterCommit`, in order.
void takeOverEarlierInstallations(const InstallPlan& plan, const std::vector<JournalRecord>& runRecords,
                                  UninstallLog& log, Ownership& earlier, ChangeJournal& changes,
                                  std::vector<std::string>& foldersAfterCommit);
