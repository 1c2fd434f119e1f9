#pragma once

#include "base/records/RegistryRecords.h"
#include "setup/handlers/ChangeJournal.h"

#include <functional>
#include <string>

// What an upgrade removes of the version it replaces, and the count it gives
// back, each announced to the journal first, so that it comes back when the
// installation is undone. A removed file is set aside until the commit.

// True when the file is gone (or was not there); `setAsideAs` gets the name
// it waits under until the commit.
bool removeEarlierFile(ChangeJournal& journal, const std::string& path, std::string* setAsideAs = nullptr);

// An empty folder goes now. One that holds only what goes at the commit (the
// files set aside, folders of that kind) can go only after it.
enum class FolderRemoval { Gone, AfterCommit, Kept };
FolderRemoval removeEarlierFolder(ChangeJournal& journal, const std::string& path,
                                  const std::function<bool(const std::string&)>& goesAtCommit);
// A key without sub-keys goes with its values; true when it is gone (or was
// not there).
bool removeEarlierKey(ChangeJournal& journal, RegistryRoot root, const std::string& path);
// A shared count that two installations of one product raised goes down by
// the one that is taken over.
void releaseSharedCount(ChangeJournal& journal, const std::string& path);
