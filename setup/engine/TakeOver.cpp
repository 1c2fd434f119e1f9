/*
 * Merges earlier installations of the same product into this one before its commit. For each
 * earlier folder whose log has this product's name, installsOf gathers what this installation
 * installs. For another version, removeLeftovers then removes, through the change journal, what
 * that installation created and this one does not. The remaining log entries and the ownership are
 * carried into the current uninstall log and ownership.
 */
#include "setup/engine/TakeOver.h"

#include "base/log/UninstallLog.h"
#include "base/system/InstallationLog.h"
#include "base/text/Path.h"
#include "setup/handlers/EarlierRemoval.h"

#include <algorithm>

namespace {

bool listed(const std::vector<std::string>& entries, const std::string& path) {
    return std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) { return samePath(entry, path); });
}

// Keys are compared as whole "ROOT,path" entries, so the same path under another root does not
// match.
bool listedKey(const std::vector<std::string>& entries, const std::string& key) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return comparablePath(entry) == comparablePath(key); });
}

// What this installation installs: what its log lists, and what its lines
// name that was there already (a key it wrote into, a file type's keys, a
// file a rule kept), which its log does not list.
struct Installs {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::vector<std::string> keys;
};

// Keys are built as "ROOT,path", the form of the log's entries, so listedKey can match them. A
// file record also adds its target folder, so a folder holding an installed file is never a
// leftover.
Installs installsOf(const InstallPlan& plan, const InstalledLog& current) {
    Installs installs;
    for (const auto* files : {&current.appFiles, &current.sharedFiles, &current.systemFiles}) {
        installs.files.insert(installs.files.end(), files->begin(), files->end());
    }
    installs.folders = current.appFolders;
    installs.folders.insert(installs.folders.end(), current.appDir.begin(), current.appDir.end());
    installs.keys = current.registryKeys;
    for (const FileGroupPlan& group : plan.fileGroups) {
        for (const FolderRecord& record : group.folders.records) {
            installs.folders.push_back(record.folder);
        }
        for (const FileRecord& record : group.files.records) {
            installs.files.push_back(record.target);
            installs.folders.push_back(record.targetFolder());
        }
    }
    for (const ShortcutRecord& record : plan.shortcuts.records) {
        installs.files.push_back(record.file);
        installs.folders.push_back(record.folder);
    }
    for (const auto* records : {&plan.registryEntries.records, &plan.addRemovePrograms}) {
        for (const RegistryRecord& record : *records) {
            installs.keys.push_back(record.rootText + "," + record.path);
        }
    }
    for (const FileTypeRecord& record : plan.fileTypes.records) {
        installs.keys.push_back("HKCR," + record.extension);
        for (const ClassesKey& key : fileTypeKeys(record)) {
            installs.keys.push_back("HKCR," + key.path);
        }
    }
    for (const std::string& key : plan.applicationData.keys) {
        installs.keys.push_back("HKLM," + key);
    }
    return installs;
}

// What an earlier version created that this installation does not install,
// removed; what went is added to `removed`, and the folders that can go only
// once the files set aside in them have gone at the commit to `afterCommit`.
void removeLeftovers(const InstalledLog& earlier, const Ownership& owned, const Installs& installs,
                     ChangeJournal& changes, std::vector<std::string>& removed, std::vector<std::string>& afterCommit) {
    // Backups of removed files that stay until the commit; a folder holding only these cannot go
    // before it.
    std::vector<std::string> setAside;
    for (const std::string& file : earlier.appFiles) {
        std::string backup;
        if (!listed(installs.files, file) && owned.createdFile(file) && !listed(earlier.components, file) &&
            removeEarlierFile(changes, file, &backup)) {
            removed.push_back(file);
            if (!backup.empty()) {
                setAside.push_back(backup);
            }
        }
    }
    // Lets a folder count as emptied when all that remains in it are set-aside backups or folders
    // already queued for after the commit; such a folder is then queued too.
    auto goesAtCommit = [&](const std::string& path) { return listed(setAside, path) || listed(afterCommit, path); };
    // Newest first: a folder's sub-folders go before it.
    for (const auto* folders : {&earlier.appFolders, &earlier.appDir}) {
        for (const std::string& folder : *folders) {
            // Only folders this installation does not use and the earlier one created are tried.
            if (listed(installs.folders, folder) || !owned.createdFolder(folder)) {
                continue;
            }
            switch (removeEarlierFolder(changes, folder, goesAtCommit)) {
            case FolderRemoval::Gone:
                removed.push_back(folder);
                break;
            case FolderRemoval::AfterCommit:
                removed.push_back(folder);
                afterCommit.push_back(folder);
                break;
            case FolderRemoval::Kept:
                break;
            }
        }
    }
    for (const std::string& entry : earlier.registryKeys) {
        const std::string::size_type comma = entry.find(',');
        // An entry without a comma, or with a root name registryRootOf does not know, is left
        // alone.
        if (comma == std::string::npos || listedKey(installs.keys, entry)) {
            continue;
        }
        const std::string rootName = entry.substr(0, comma);
        const std::string path = entry.substr(comma + 1);
        std::optional<RegistryRoot> root = registryRootOf(rootName);
        if (root && owned.createdKey(rootName, path) && removeEarlierKey(changes, *root, path)) {
            removed.push_back(entry);
        }
    }
}

} // namespace

void takeOverEarlierInstallations(const InstallPlan& plan, const std::vector<JournalRecord>& runRecords,
                                  UninstallLog& log, Ownership& earlier, ChangeJournal& changes,
                                  std::vector<std::string>& foldersAfterCommit) {
    for (const InstallPlan::EarlierInstallationFolder& installation : plan.earlierInstallations) {
        std::optional<InstalledLog> earlierLog = loadInstallationLog(installation.folder);
        std::optional<InstalledLog> current = readInstalledLog(log.text());
        // Only the product's own: the log of another product in the folder
        // is never taken for this one's.
        if (!earlierLog || !current || earlierLog->productName != current->productName) {
            continue;
        }
        // Without an ownership record in its folder, the earlier installation's ownership comes
        // from what its log lists.
        const Ownership owned = loadOwnership(installation.folder).value_or(Ownership::ofLog(*earlierLog));
        std::vector<std::string> removed;
        if (installation.otherVersion) {
            removeLeftovers(*earlierLog, owned, installsOf(plan, *current), changes, removed, foldersAfterCommit);
            // Its own record of what it created goes with its log.
            if (!samePath(installation.folder, plan.applicationFolder)) {
                // In this installation's own folder a file of that name is this installation's own
                // record, so it is kept.
                removeEarlierFile(changes, joinPath(installation.folder, kOwnershipFileName));
            }
        }
        for (const JournalRecord& record : runRecords) {
            // One release per earlier installation that had counted the file, for each shared
            // count this run raised.
            if (record.change == Change::SharedCount && owned.countedShared(record.fields[0])) {
                releaseSharedCount(changes, record.fields[0]);
            }
        }
        // Entries removed above are not carried into this log.
        log.takeOver(*earlierLog, [&](const std::string& entry) { return !listed(removed, entry); });
        // The earlier installations' ownership accumulates over the passes.
        Ownership both = owned;
        both.takeOver(earlier);
        earlier = both;
    }
}
