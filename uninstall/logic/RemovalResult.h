#pragma once

#include "base/log/UninstallTexts.h"
#include "uninstall/logic/RemovalPlan.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What became of one thing the log names.
struct RemovalOutcome {
    enum Kind {
        Removed,   // gone, or not there any more
        AtRestart, // goes at the next restart
        Released,  // a shared file other programs still count: its count went down
        Left,      // stays, for the reason given
    };
    Kind kind = Removed;
    std::string target;
    UninstallText reason = UninstallText::Failed; // what is left only
};

// What a run of the uninstaller did, in the order it did it.
class RemovalResult {
public:
    void removed(const std::string& target) { outcomes.push_back({RemovalOutcome::Removed, target}); }
    void atRestart(const std::string& target) { outcomes.push_back({RemovalOutcome::AtRestart, target}); }
    void released(const std::string& target) { outcomes.push_back({RemovalOutcome::Released, target}); }
    void left(const std::string& target, UninstallText reason) {
        outcomes.push_back({RemovalOutcome::Left, target, reason});
    }

    const std::vector<RemovalOutcome>& all() const { return outcomes; }
    std::vector<LeftItem> leftItems() const;
    bool restartNeeded() const;
    UninstallExitCode exitCode() const;

private:
    std::vector<RemovalOutcome> outcomes;
};

// The report that "-l" asks for: one line for each thing the log names,
// "removed: ", "removed at restart: ", "still used by other programs: " or
// "left (reason): " and the target. A shared file that other programs still
// use is no item left: the installation's share of it is gone.
// The reasons are the English texts whatever the log's language, so that a
// script can read the file; the target comes last, as it may hold anything.
std::string removalReportText(const RemovalResult& result);

// When a file or folder goes that could not go at once.
enum class Later {
    AfterOriginal, // once the original uninstaller has ended: its own file
    AtRestart,     // at the next restart: it is in use
};

// The files and folders that go later, so that a folder that holds nothing
// else goes later too rather than being reported as holding other items.
class LaterRemovals {
public:
    void add(const std::string& path, Later when);
    // When a folder that still holds these entries (full paths) can go: at
    // the restart when one of them goes then, after the original when all
    // go then; none when one of them stays for good.
    std::optional<Later> whenFolderCanGo(const std::vector<std::string>& entries) const;

private:
    std::vector<std::pair<std::string, Later>> later;
};
