/*
 * Turns the outcomes a run recorded into what the uninstaller reports: the items left, whether a
 * restart is pending, the exit code and the "-l" report text. LaterRemovals keeps the paths that
 * go only after the original has ended or at the restart, so that a folder holding nothing but
 * such paths can be timed to go with them.
 */
#include "uninstall/logic/RemovalResult.h"

#include "base/text/Path.h"

std::vector<LeftItem> RemovalResult::leftItems() const {
    std::vector<LeftItem> items;
    for (const RemovalOutcome& outcome : outcomes) {
        if (outcome.kind == RemovalOutcome::Left) {
            items.push_back({outcome.target, outcome.reason});
        }
    }
    return items;
}

bool RemovalResult::restartNeeded() const {
    for (const RemovalOutcome& outcome : outcomes) {
        if (outcome.kind == RemovalOutcome::AtRestart) {
            return true;
        }
    }
    return false;
}

UninstallExitCode RemovalResult::exitCode() const {
    // A single item left gives ItemsLeft even when a restart is also pending, as uninstallExitCode
    // ranks items left first.
    return uninstallExitCode(!leftItems().empty(), restartNeeded());
}

std::string removalReportText(const RemovalResult& result) {
    std::string text;
    for (const RemovalOutcome& outcome : result.all()) {
        switch (outcome.kind) {
        case RemovalOutcome::Removed:
            text += "removed: ";
            break;
        case RemovalOutcome::AtRestart:
            text += "removed at restart: ";
            break;
        case RemovalOutcome::Released:
            text += "still used by other programs: ";
            break;
        case RemovalOutcome::Left:
            text += std::string("left (") + defaultUninstallText(outcome.reason) + "): ";
            break;
        }
        // The target comes after the fixed prefix, so a target holding anything cannot change how
        // the line starts.
        text += outcome.target + "\r\n";
    }
    return text;
}

void LaterRemovals::add(const std::string& path, Later when) {
    later.emplace_back(path, when);
}

// Each entry must match a recorded path under samePath, and the first match decides its timing.
// Example: entries {a, b}, a AfterOriginal and b AtRestart, give AtRestart; an unlisted c added
// gives none. An empty list gives AfterOriginal.
std::optional<Later> LaterRemovals::whenFolderCanGo(const std::vector<std::string>& entries) const {
    Later when = Later::AfterOriginal;
    for (const std::string& entry : entries) {
        bool going = false;
        for (const auto& [path, itsTime] : later) {
            if (samePath(entry, path)) {
                going = true;
                if (itsTime == Later::AtRestart) {
                    when = Later::AtRestart;
                }
                break;
            }
        }
        if (!going) {
            return std::nullopt;
        }
    }
    return when;
}
