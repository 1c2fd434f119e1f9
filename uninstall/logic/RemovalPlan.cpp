#include "uninstall/logic/RemovalPlan.h"

#include "base/records/FileRecords.h"
#include "base/script/RecordFields.h"
#include "base/text/Path.h"
#include "uninstall/logic/ProtectedKeys.h"

#include <algorithm>
#include <cctype>

namespace {

RemovalStep pathStep(RemovalStep::Kind kind, const std::string& path, const UninstallFacts& facts) {
    RemovalStep step;
    step.kind = kind;
    step.target = path;
    step.allowed = kind == RemovalStep::Folder ? mayRemoveFolder(path, facts.protectedFolders) : isSafeLocalPath(path);
    return step;
}

RemovalStep keyStep(const std::string& entry) {
    RemovalStep step;
    step.kind = RemovalStep::RegistryKey;
    step.target = entry;
    std::string::size_type comma = entry.find(',');
    if (comma != std::string::npos) {
        step.root = registryRootOf(entry.substr(0, comma));
        step.keyPath = entry.substr(comma + 1);
    }
    // A root, or a key named by an empty path or by separators alone, is the
    // root itself.
    step.allowed = step.root && step.keyPath.find_first_not_of('\\') != std::string::npos;
    return step;
}

bool sameKey(const std::string& first, const std::string& second) {
    return comparablePath(first) == comparablePath(second);
}

RemovalStep emptyKeyStep(RegistryRoot root, const std::string& path) {
    RemovalStep step = keyStep(std::string(registryRootName(root)) + "," + path);
    step.kind = RemovalStep::EmptyKey;
    return step;
}

// What the record of the product's installations adds to a removal: the
// values they set in keys that were there before, put back, then the keys
// they made on the way to the ones the log names, latest first, and the
// levels above the application data record, each when it is left empty.
void addOwnedKeySteps(RemovalPlan& plan, const InstalledLog& log, const Ownership& ownership) {
    std::vector<std::string> restored;
    for (const JournalRecord& record : ownership.records()) {
        if (record.change != Change::ValueSet || ownership.createdKey(record.fields[0], record.fields[1])) {
            continue;
        }
        const std::string entry = record.fields[0] + "," + record.fields[1];
        if (std::any_of(restored.begin(), restored.end(),
                        [&](const std::string& seen) { return sameKey(seen, entry); })) {
            continue;
        }
        restored.push_back(entry);
        RemovalStep step = keyStep(entry);
        step.kind = RemovalStep::RestoreValues;
        step.values = ownership.valuesSetIn(record.fields[0], record.fields[1]);
        // In the system's keys, a value the product added goes, but no data
        // is written back.
        if (step.root && isProtectedKey(*step.root, step.keyPath)) {
            step.values.erase(std::remove_if(step.values.begin(), step.values.end(),
                                             [](const JournalRecord& value) { return !value.fields[3].empty(); }),
                              step.values.end());
        }
        plan.steps.push_back(step);
    }
    std::vector<std::string> emptied;
    auto addEmpty = [&](RegistryRoot root, const std::string& path) {
        const std::string entry = std::string(registryRootName(root)) + "," + path;
        const bool listed = std::any_of(log.registryKeys.begin(), log.registryKeys.end(),
                                        [&](const std::string& key) { return sameKey(key, entry); });
        const bool known =
            std::any_of(emptied.begin(), emptied.end(), [&](const std::string& seen) { return sameKey(seen, entry); });
        if (!listed && !known) {
            emptied.push_back(entry);
            plan.steps.push_back(emptyKeyStep(root, path));
        }
    };
    const std::vector<std::pair<std::string, std::string>> keys = ownership.createdKeys();
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        if (std::optional<RegistryRoot> root = registryRootOf(key->first)) {
            addEmpty(*root, key->second);
        }
    }
    // The application data record's levels above the company are every
    // product's: the last to go takes them.
    const std::string userData = comparablePath(std::string("HKLM,") + kUserDataKey);
    for (const std::string& key : log.registryKeys) {
        if (comparablePath(key).compare(0, userData.size(), userData) != 0) {
            continue;
        }
        std::string path = key.substr(key.find(',') + 1);
        for (std::string::size_type cut = path.rfind('\\'); cut != std::string::npos && cut > 0;
             cut = path.rfind('\\')) {
            path.resize(cut);
            if (comparablePath(path) == "software") {
                break;
            }
            addEmpty(RegistryRoot::LocalMachine, path);
        }
    }
}

// One step for each INI file the installations wrote, with what they did to
// it in the order they did it; an entry set more than once is known by its
// first record.
void addIniSteps(RemovalPlan& plan, const Ownership& ownership, const UninstallFacts& facts) {
    const std::vector<JournalRecord>& records = ownership.records();
    std::vector<std::string> files;
    for (const JournalRecord& record : records) {
        const bool ini = record.change == Change::IniValueSet || record.change == Change::IniSectionCreated ||
                         record.change == Change::IniFileCreated;
        if (ini && std::none_of(files.begin(), files.end(),
                                [&](const std::string& file) { return samePath(file, record.fields[0]); })) {
            files.push_back(record.fields[0]);
        }
    }
    for (const std::string& file : files) {
        std::vector<JournalRecord> changes;
        for (const JournalRecord& record : records) {
            if (!samePath(record.fields[0], file)) {
                continue;
            }
            if (record.change == Change::IniValueSet) {
                auto sameEntry = [&](const JournalRecord& seen) {
                    return seen.change == Change::IniValueSet && seen.fields[1] == record.fields[1] &&
                           seen.fields[2] == record.fields[2];
                };
                if (std::none_of(changes.begin(), changes.end(), sameEntry)) {
                    changes.push_back(record);
                }
            } else if (record.change == Change::IniSectionCreated || record.change == Change::IniFileCreated) {
                changes.push_back(record);
            }
        }
        RemovalStep step = pathStep(RemovalStep::RestoreIni, file, facts);
        step.values = changes;
        plan.steps.push_back(step);
    }
}

bool isDeviceName(const std::string& segment) {
    std::string base = segment.substr(0, segment.find('.'));
    while (!base.empty() && base.back() == ' ') {
        base.pop_back();
    }
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    for (const char* device : kDevices) {
        if (base == device) {
            return true;
        }
    }
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

} // namespace

bool isSafeLocalPath(const std::string& path) {
    if (path.size() < 4 || !((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) ||
        path[1] != ':' || path[2] != '\\') {
        return false;
    }
    std::string::size_type start = 3;
    while (start <= path.size()) {
        std::string::size_type end = path.find_first_of("\\/", start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") {
            return false;
        }
        // "C:\\x" names the root again.
        if (segment.empty() && end < path.size()) {
            return false;
        }
        // Windows drops a trailing dot or blank ("C:\\Windows." is the
        // Windows folder), a colon names a stream of a file, and a device
        // name is no file at all, whatever its extension.
        if (!segment.empty() && (segment.back() == '.' || segment.back() == ' ' ||
                                 segment.find(':') != std::string::npos || isDeviceName(segment))) {
            return false;
        }
        start = end + 1;
    }
    return comparablePath(path).size() > 3;
}

bool mayRemoveFolder(const std::string& folder, const std::vector<std::string>& protectedFolders) {
    if (!isSafeLocalPath(folder)) {
        return false;
    }
    for (const std::string& guarded : protectedFolders) {
        if (!guarded.empty() && isWithinFolder(guarded, folder)) {
            return false;
        }
    }
    return true;
}

RemovalPlan planRemoval(const InstalledLog& log, const UninstallFacts& facts, const Ownership* ownership) {
    RemovalPlan plan;
    if (log.beforeUninstall) {
        plan.beforeUninstall.emplace(*log.beforeUninstall);
    }
    auto isComponent = [&](const std::string& file) {
        return std::any_of(log.components.begin(), log.components.end(),
                           [&](const std::string& component) { return samePath(component, file); });
    };
    auto isShared = [&](const std::string& file) {
        for (const auto* files : {&log.sharedFiles, &log.systemFiles}) {
            if (std::any_of(files->begin(), files->end(),
                            [&](const std::string& shared) { return samePath(shared, file); })) {
                return true;
            }
        }
        return false;
    };
    // A shared component serves other programs until its count says it
    // does not: it is unregistered only when its file goes.
    auto created = [&](const std::string& file) { return !ownership || ownership->createdFile(file); };
    // The installation's folders: the log's own and those it made. A file
    // outside them goes only where the product's record says it made it; a
    // log without one is not believed there.
    std::vector<std::string> folders = {facts.logFolder};
    for (const auto* made : {&log.appDir, &log.appFolders}) {
        for (const std::string& folder : *made) {
            if (mayRemoveFolder(folder, facts.protectedFolders)) {
                folders.push_back(folder);
            }
        }
    }
    auto guardOutside = [&](RemovalStep& step) {
        const bool inside = std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
            return !folder.empty() && isWithinFolder(step.target, folder);
        });
        if (!inside && !ownership) {
            step.allowed = false;
        }
        return step;
    };
    for (const std::string& component : log.components) {
        if (!isShared(component) && created(component)) {
            RemovalStep step = pathStep(RemovalStep::Unregister, component, facts);
            step.command = unregistrationCommand(facts.registrationTool, component);
            plan.steps.push_back(guardOutside(step));
        }
    }
    for (const auto* files : {&log.sharedFiles, &log.systemFiles}) {
        for (const std::string& file : *files) {
            RemovalStep step = pathStep(RemovalStep::SharedFile, file, facts);
            // A file that was there, uncounted, before the first
            // installation counted it (a system file a version rule kept) is
            // no shared file to remove: only the count goes. One another
            // program counted is shared as ever.
            step.countOnly = ownership && !ownership->createdFile(file) && ownership->countedFromNothing(file);
            if (isComponent(file) && !step.countOnly) {
                step.command = unregistrationCommand(facts.registrationTool, file);
            }
            plan.steps.push_back(step);
        }
    }
    for (const std::string& file : log.appFiles) {
        if (created(file)) {
            RemovalStep step = pathStep(RemovalStep::File, file, facts);
            plan.steps.push_back(guardOutside(step));
        }
    }
    if (ownership) {
        plan.steps.push_back(pathStep(RemovalStep::File, joinPath(facts.logFolder, kOwnershipFileName), facts));
    }
    if (ownership) {
        addIniSteps(plan, *ownership, facts);
    }
    for (const auto* folders : {&log.appFolders, &log.appDir}) {
        for (const std::string& folder : *folders) {
            if (!ownership || ownership->createdFolder(folder)) {
                plan.steps.push_back(pathStep(RemovalStep::Folder, folder, facts));
            }
        }
    }
    for (const std::string& key : log.registryKeys) {
        RemovalStep step = keyStep(key);
        const bool created =
            step.root && ownership && ownership->createdKey(registryRootName(*step.root), step.keyPath);
        if (ownership && !created) {
            continue; // there before the product: it stays
        }
        // The system's and every program's keys are never the log's to
        // remove, unless the product made them or it is its own entry.
        if (step.allowed && isProtectedKey(*step.root, step.keyPath) && !created &&
            !isAddRemoveProgramsKey(*step.root, step.keyPath, log.productName)) {
            step.allowed = false;
        }
        plan.steps.push_back(step);
    }
    if (ownership) {
        addOwnedKeySteps(plan, log, *ownership);
    }
    return plan;
}

SharedFileAction sharedFileAction(std::optional<std::uint32_t> count) {
    if (!count) {
        return SharedFileAction::KeepUncounted;
    }
    return *count > 1 ? SharedFileAction::Decrement : SharedFileAction::AskToRemove;
}

ApplicationFileAction applicationFileAction(std::optional<std::uint32_t> count) {
    return count && *count > 1 ? ApplicationFileAction::Release : ApplicationFileAction::Remove;
}

UninstallExitCode uninstallExitCode(bool itemsLeft, bool restartNeeded) {
    if (itemsLeft) {
        return ItemsLeft;
    }
    return restartNeeded ? RestartNeeded : AllRemoved;
}
