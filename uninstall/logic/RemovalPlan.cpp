#include "uninstall/logic/RemovalPlan.h"

#include "base/records/FileRecords.h"
#include "base/script/RecordFields.h"
#include "base/text/Path.h"

#include <algorithm>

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

RemovalPlan planRemoval(const InstalledLog& log, const UninstallFacts& facts) {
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
    for (const std::string& component : log.components) {
        if (!isShared(component)) {
            RemovalStep step = pathStep(RemovalStep::Unregister, component, facts);
            step.command = unregistrationCommand(facts.registrationTool, component);
            plan.steps.push_back(step);
        }
    }
    for (const auto* files : {&log.sharedFiles, &log.systemFiles}) {
        for (const std::string& file : *files) {
            RemovalStep step = pathStep(RemovalStep::SharedFile, file, facts);
            if (isComponent(file)) {
                step.command = unregistrationCommand(facts.registrationTool, file);
            }
            plan.steps.push_back(step);
        }
    }
    for (const std::string& file : log.appFiles) {
        plan.steps.push_back(pathStep(RemovalStep::File, file, facts));
    }
    for (const auto* folders : {&log.appFolders, &log.appDir}) {
        for (const std::string& folder : *folders) {
            plan.steps.push_back(pathStep(RemovalStep::Folder, folder, facts));
        }
    }
    for (const std::string& key : log.registryKeys) {
        plan.steps.push_back(keyStep(key));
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
