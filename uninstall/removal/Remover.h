#pragma once

#include "base/records/InUseStrategy.h"
#include "uninstall/logic/RemovalPlan.h"
#include "uninstall/logic/RemovalResult.h"
#include "uninstall/removal/SharedCounts.h"

#include <string>
#include <vector>

// The answer about a shared file that no program counts any more.
enum class SharedFileAnswer {
    Remove,
    Keep,
    KeepAll, // keep this one and every later one, without asking
};

// What the removal needs from whoever runs it. Called on the removal's own
// thread: a step at a time, a question for each shared file no program
// counts any more, and finished once the removal is over (RemovalThread.h).
class RemovalObserver {
public:
    virtual ~RemovalObserver() = default;
    virtual void stepDone() = 0;
    virtual SharedFileAnswer askAboutSharedFile(const std::string& path) = 0;
    virtual void finished() = 0;
};

struct RemoverSettings {
    // How a file in use goes at the next restart.
    ReplacementSettings restart;
    // Where the shared files are counted, below HKEY_LOCAL_MACHINE.
    std::string sharedCountsKey = kSharedDllsKey;
    // In the working copy: the original uninstaller's own file, which goes
    // once the original has ended (with the folders that hold nothing else).
    std::string originalProgram;
    // The installation's own records (setup.log and what it created): they
    // go last, with the original, so that an uninstaller cut off before the
    // end can be started again and finishes what is left.
    std::vector<std::string> lastFiles;
};

// Carries out the steps of a removal plan and records what became of each.
// Nothing is touched that a step does not name, and a step that is not
// allowed touches nothing: its target is left and reported as kept.
class Remover {
public:
    explicit Remover(RemoverSettings settings);

    // Every step, in order, telling the observer of each. What must wait for
    // the original uninstaller to end is counted as removed and kept for
    // finishAfterOriginal.
    void run(const std::vector<RemovalStep>& steps, RemovalObserver& observer);
    // Removes what waited for the original to end; what still cannot go
    // then goes at the next restart.
    void finishAfterOriginal();

    const RemovalResult& result() const { return outcome; }

private:
    void unregister(const RemovalStep& step);
    void removeSharedFile(const RemovalStep& step, RemovalObserver& observer);
    void removeApplicationFile(const std::string& path);
    void removeFile(const std::string& path);
    void removeFolder(const std::string& path);
    void removeKey(const RemovalStep& step);
    void putBack(const RemovalStep& step);
    bool runUnregistration(const std::string& command);
    bool isKeptComponent(const std::string& path) const;
    void goesAtRestart(const std::string& path, bool folder, UninstallText reasonOtherwise);

    RemoverSettings settings;
    SharedCounts counts;
    RemovalResult outcome;
    LaterRemovals later;
    // Files and folders that go once the original has ended, in order.
    std::vector<std::pair<std::string, bool>> afterOriginal;
    // Components whose unregistration failed: their files stay, so that
    // the registration still names a file that exists.
    std::vector<std::string> keptComponents;
    bool keepAllShared = false;
};
