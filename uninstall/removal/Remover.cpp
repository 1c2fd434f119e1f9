#include "uninstall/removal/Remover.h"

#include "base/system/Process.h"
#include "base/system/RegistryRoots.h"
#include "base/system/Rollback.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"
#include "uninstall/removal/FileRemoval.h"
#include "uninstall/removal/RegistryRemoval.h"

#include <windows.h>

#include <algorithm>

namespace {

// How long the original's file may stay in use after the original has ended.
constexpr DWORD kReleaseLimit = 5000;

bool exists(const std::string& path) {
    return GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

Remover::Remover(RemoverSettings settings) : settings(std::move(settings)), counts(this->settings.sharedCountsKey) {}

void Remover::run(const std::vector<RemovalStep>& steps, RemovalObserver& observer) {
    for (const RemovalStep& step : steps) {
        if (!step.allowed) {
            outcome.left(step.target, UninstallText::Kept);
        } else {
            switch (step.kind) {
            case RemovalStep::Unregister:
                unregister(step);
                break;
            case RemovalStep::SharedFile:
                removeSharedFile(step, observer);
                break;
            case RemovalStep::File:
                // A component that could not be unregistered was reported
                // already, and stays.
                if (!isKeptComponent(step.target)) {
                    removeApplicationFile(step.target);
                }
                break;
            case RemovalStep::Folder:
                removeFolder(step.target);
                break;
            case RemovalStep::RegistryKey:
                removeKey(step);
                break;
            case RemovalStep::RestoreValues:
                putBack(step);
                break;
            case RemovalStep::RestoreIni:
                // An INI file that is gone stays gone: putting an entry back
                // would make it anew.
                if (exists(step.target)) {
                    putBack(step);
                }
                break;
            case RemovalStep::EmptyKey:
                // Made on the way to another key, and named by no log: it
                // goes quietly when nothing is in it, and stays quietly for
                // what is.
                removeEmptyKey(rootKey(*step.root), step.keyPath);
                break;
            }
        }
        observer.stepDone();
    }
}

void Remover::finishAfterOriginal() {
    for (const auto& [path, folder] : afterOriginal) {
        // The system may still hold a program's file a moment after the
        // program has ended: a file in use is tried again for a while.
        DWORD start = GetTickCount();
        RemovalAttempt attempt;
        for (;;) {
            attempt = folder ? removeEmptyFolder(path) : deleteFileNow(path);
            if (attempt.gone() || attempt.result != RemovalAttempt::Refused ||
                inUseAction(settings.restart.platform, attempt.error) == InUseAction::LeaveAlone ||
                GetTickCount() - start > kReleaseLimit) {
                break;
            }
            Sleep(50);
        }
        // Counted as removed already: what cannot go now goes at the restart.
        if (!attempt.gone()) {
            removeAtRestart(path, folder, settings.restart);
        }
    }
    afterOriginal.clear();
}

void Remover::unregister(const RemovalStep& step) {
    // A component that is gone has nothing left to unregister; one that
    // other programs still count on stays registered for them.
    if (!exists(step.target) || applicationFileAction(counts.count(step.target)) == ApplicationFileAction::Release) {
        return;
    }
    if (!runUnregistration(step.command)) {
        outcome.left(step.target, UninstallText::Failed);
        keptComponents.push_back(step.target);
    }
}

void Remover::removeSharedFile(const RemovalStep& step, RemovalObserver& observer) {
    const std::string& path = step.target;
    std::optional<std::uint32_t> count = counts.count(path);
    switch (sharedFileAction(count)) {
    case SharedFileAction::KeepUncounted:
        outcome.left(path, UninstallText::Kept);
        return;
    case SharedFileAction::Decrement:
        counts.setCount(path, *count - 1);
        outcome.released(path);
        return;
    case SharedFileAction::AskToRemove:
        break;
    }
    counts.removeCount(path);
    if (step.countOnly) {
        // The file was there before the product: only its count was ours.
        outcome.released(path);
        return;
    }
    if (!exists(path)) {
        outcome.removed(path);
        return;
    }
    SharedFileAnswer answer = keepAllShared ? SharedFileAnswer::KeepAll : observer.askAboutSharedFile(path);
    if (answer != SharedFileAnswer::Remove) {
        keepAllShared = answer == SharedFileAnswer::KeepAll;
        outcome.left(path, UninstallText::Kept);
        return;
    }
    if (!step.command.empty() && !runUnregistration(step.command)) {
        outcome.left(path, UninstallText::Failed);
        return;
    }
    removeFile(path);
}

void Remover::removeApplicationFile(const std::string& path) {
    std::optional<std::uint32_t> count = counts.count(path);
    if (applicationFileAction(count) == ApplicationFileAction::Release) {
        counts.setCount(path, *count - 1);
        outcome.released(path);
        return;
    }
    if (count) {
        counts.removeCount(path);
    }
    removeFile(path);
}

void Remover::removeFile(const std::string& path) {
    const bool record = std::any_of(settings.lastFiles.begin(), settings.lastFiles.end(),
                                    [&](const std::string& last) { return samePath(last, path); });
    if (record || (!settings.originalProgram.empty() && samePath(path, settings.originalProgram))) {
        later.add(path, Later::AfterOriginal);
        afterOriginal.emplace_back(path, false);
        outcome.removed(path);
        return;
    }
    RemovalAttempt attempt = deleteFileNow(path);
    if (attempt.gone()) {
        outcome.removed(path);
    } else if (attempt.result == RemovalAttempt::Refused &&
               inUseAction(settings.restart.platform, attempt.error) != InUseAction::LeaveAlone) {
        goesAtRestart(path, false, UninstallText::Failed);
    } else {
        outcome.left(path, UninstallText::Failed);
    }
}

void Remover::removeFolder(const std::string& path) {
    RemovalAttempt attempt = removeEmptyFolder(path);
    if (attempt.gone()) {
        outcome.removed(path);
        return;
    }
    switch (attempt.result) {
    case RemovalAttempt::NotEmpty: {
        // A folder whose content all goes later goes after it.
        std::optional<Later> when = later.whenFolderCanGo(folderEntries(path));
        if (!when) {
            outcome.left(path, UninstallText::NotEmpty);
        } else if (*when == Later::AfterOriginal) {
            later.add(path, Later::AfterOriginal);
            afterOriginal.emplace_back(path, true);
            outcome.removed(path);
        } else {
            goesAtRestart(path, true, UninstallText::NotEmpty);
        }
        return;
    }
    case RemovalAttempt::Refused:
        // An empty folder in use (the current folder of a program) goes
        // when nothing can use it.
        if (inUseAction(settings.restart.platform, attempt.error) != InUseAction::LeaveAlone) {
            goesAtRestart(path, true, UninstallText::Failed);
            return;
        }
        break;
    default:
        break;
    }
    outcome.left(path, UninstallText::Failed);
}

void Remover::putBack(const RemovalStep& step) {
    // What the installations did is undone as a cancelled installation
    // undoes it. Named by no log, it is reported only when it could not be.
    if (!Rollback().apply(rollbackSteps(step.values)).empty()) {
        outcome.left(step.target, UninstallText::Failed);
    }
}

void Remover::removeKey(const RemovalStep& step) {
    RemovalAttempt attempt = removeInstalledKey(rootKey(*step.root), step.keyPath);
    if (attempt.gone()) {
        outcome.removed(step.target);
    } else {
        outcome.left(step.target,
                     attempt.result == RemovalAttempt::NotEmpty ? UninstallText::NotEmpty : UninstallText::Failed);
    }
}

bool Remover::runUnregistration(const std::string& command) {
    ProgramStart start;
    start.command = command;
    start.showCommand = SW_HIDE;
    StartedProgram tool = startProgram(start);
    if (!tool.started || !waitForProcess(tool.process)) {
        return false;
    }
    std::optional<std::uint32_t> exitCode = exitCodeOf(tool.process);
    return exitCode && *exitCode == 0;
}

bool Remover::isKeptComponent(const std::string& path) const {
    return std::any_of(keptComponents.begin(), keptComponents.end(),
                       [&](const std::string& kept) { return samePath(kept, path); });
}

void Remover::goesAtRestart(const std::string& path, bool folder, UninstallText reasonOtherwise) {
    if (removeAtRestart(path, folder, settings.restart)) {
        later.add(path, Later::AtRestart);
        outcome.atRestart(path);
    } else {
        outcome.left(path, reasonOtherwise);
    }
}
