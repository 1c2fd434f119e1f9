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

bool listedKey(const std::vector<std::string>& entries, const std::string& key) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return comparablePath(entry) == comparablePath(key); });
}

// What an earlier version created that this installation does not list,
// removed; what went is added to `removed`.
void removeLeftovers(const InstalledLog& earlier, const Ownership& owned, const InstalledLog& current,
                     ChangeJournal& changes, std::vector<std::string>& removed) {
    for (const std::string& file : earlier.appFiles) {
        if (!listed(current.appFiles, file) && owned.createdFile(file) && !listed(earlier.components, file) &&
            removeEarlierFile(changes, file)) {
            removed.push_back(file);
        }
    }
    // Newest first: a folder's sub-folders go before it.
    for (const auto* folders : {&earlier.appFolders, &earlier.appDir}) {
        for (const std::string& folder : *folders) {
            if (!listed(current.appFolders, folder) && !listed(current.appDir, folder) && owned.createdFolder(folder) &&
                removeEarlierFolder(changes, folder)) {
                removed.push_back(folder);
            }
        }
    }
    for (const std::string& entry : earlier.registryKeys) {
        const std::string::size_type comma = entry.find(',');
        if (comma == std::string::npos || listedKey(current.registryKeys, entry)) {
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
                                  UninstallLog& log, Ownership& earlier, ChangeJournal& changes) {
    for (const InstallPlan::EarlierInstallationFolder& installation : plan.earlierInstallations) {
        std::optional<InstalledLog> earlierLog = loadInstallationLog(installation.folder);
        std::optional<InstalledLog> current = readInstalledLog(log.text());
        // Only the product's own: the log of another product in the folder
        // is never taken for this one's.
        if (!earlierLog || !current || earlierLog->productName != current->productName) {
            continue;
        }
        const Ownership owned = loadOwnership(installation.folder).value_or(Ownership::ofLog(*earlierLog));
        std::vector<std::string> removed;
        if (installation.otherVersion) {
            removeLeftovers(*earlierLog, owned, *current, changes, removed);
            // Its own record of what it created goes with its log.
            if (!samePath(installation.folder, plan.applicationFolder)) {
                removeEarlierFile(changes, joinPath(installation.folder, kOwnershipFileName));
            }
        }
        for (const JournalRecord& record : runRecords) {
            if (record.change == Change::SharedCount && owned.countedShared(record.fields[0])) {
                releaseSharedCount(changes, record.fields[0]);
            }
        }
        log.takeOver(*earlierLog, [&](const std::string& entry) { return !listed(removed, entry); });
        Ownership both = owned;
        both.takeOver(earlier);
        earlier = both;
    }
}
