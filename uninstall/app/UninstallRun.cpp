#include "uninstall/app/UninstallRun.h"

#include "base/failure/FailureText.h"
#include "base/failure/FileException.h"
#include "base/log/UninstallTexts.h"
#include "base/records/InUseStrategy.h"
#include "base/system/FileSystem.h"
#include "base/system/FolderSecurity.h"
#include "base/system/InstallationLog.h"
#include "base/system/ModuleFolder.h"
#include "base/system/Process.h"
#include "base/system/Restart.h"
#include "base/system/SystemDetection.h"
#include "base/system/WholeFile.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"
#include "uninstall/app/ProgressDialog.h"
#include "uninstall/app/QuestionDialog.h"
#include "uninstall/logic/RemovalPlan.h"
#include "uninstall/logic/RemovalResult.h"
#include "uninstall/removal/Remover.h"
#include "uninstall/removal/UninstallFactsDetection.h"

namespace {

// The original ends as soon as it has read the exit code; a time limit
// keeps a copy from waiting for ever on one that hangs.
constexpr DWORD kOriginalEndLimit = 60000;

Question questionOf(const InstalledLog& log, UninstallText text) {
    Question question;
    question.title = uninstallText(log, UninstallText::Title);
    question.text = uninstallText(log, text);
    question.yes = uninstallText(log, UninstallText::Yes);
    question.no = uninstallText(log, UninstallText::No);
    question.codePage = uninstallCodePage(log);
    return question;
}

// The report a script asked for. The removal is over whatever happens
// here: a file that cannot be written is reported unless the run is silent,
// and the exit code stands.
void writeReport(const std::string& path, const RemovalResult& result, bool silent) {
    try {
        writeWholeFile(path, removalReportText(result));
    } catch (const FileException& e) {
        if (!silent) {
            FailureMessage message = fileFailureMessage(e.description(), e.fileName);
            messageBox(nullptr, message.text, message.caption, MB_ICONWARNING);
        }
    }
}

} // namespace

int uninstallInstallation(HINSTANCE instance, const UninstallOptions& options, const std::string& folder,
                          OriginalProcess& original) {
    auto finish = [&](UninstallExitCode code) {
        original.reportExitCode(code);
        return static_cast<int>(code);
    };
    std::optional<InstalledLog> log = loadInstallationLog(folder);
    if (!log) {
        reportRefusedLog(folder, options.silent);
        return finish(LogMissingOrRefused);
    }
    if (std::optional<std::string> changeable = unprotectedPartOf(folder)) {
        reportUnprotectedLog(*changeable, options.silent);
        return finish(LogUnprotected);
    }
    if (!options.silent && askQuestion(instance, nullptr, questionOf(*log, UninstallText::Question)) != Answer::Yes) {
        return finish(CancelledByUser);
    }

    SystemFacts system = detectSystemFacts();
    // A log written with a record of what the installations created is
    // followed by it; without one, everything the log names goes.
    std::optional<Ownership> ownership = loadOwnership(folder);
    const UninstallFacts facts = detectUninstallFacts(system, folder);
    RemovalPlan plan = planRemoval(*log, facts, ownership ? &*ownership : nullptr);
    checkResolvedPaths(plan.steps, facts);
    if (plan.beforeUninstall) {
        // In the installation's folder, never the working copy's, where
        // others may have put files; a program named without a folder comes
        // from the system's folders only.
        ProgramCommand before = *plan.beforeUninstall;
        before.program = programInSystemFolders(before.program, system.folders.system, system.folders.windows);
        if (!before.program.empty()) {
            runProgramCommand(before, nullptr, folder);
        }
    }
    RemoverSettings settings;
    settings.restart = replacementSettingsFor(system);
    settings.lastFiles = {installationLogPath(folder), joinPath(folder, kOwnershipFileName)};
    if (options.workFolder) {
        settings.originalProgram = originalProgramPath(folder, modulePath());
    }
    Remover remover(settings);
    removeWithProgress(instance, *log, plan.steps, remover, options.silent, options.quiet);

    const RemovalResult& result = remover.result();
    if (options.reportFile) {
        writeReport(*options.reportFile, result, options.silent);
    }
    bool restart = false;
    if (!options.silent) {
        std::vector<LeftItem> left = result.leftItems();
        messageBox(nullptr, uninstallResultText(*log, left), uninstallText(*log, UninstallText::Title),
                   left.empty() ? MB_ICONINFORMATION : MB_ICONWARNING);
        restart = result.restartNeeded() &&
                  askQuestion(instance, nullptr, questionOf(*log, UninstallText::Restart)) == Answer::Yes;
    }
    int code = finish(result.exitCode());
    original.waitUntilEnded(kOriginalEndLimit);
    remover.finishAfterOriginal();
    if (restart) {
        requestRestart(system.version);
    }
    return code;
}

void reportRefusedLog(const std::string& folder, bool silent) {
    if (!silent) {
        messageBox(nullptr, refusedLogText(installationLogPath(folder)), "Uninstall", MB_ICONERROR);
    }
}

std::optional<std::string> unprotectedPartOf(const std::string& folder) {
    const std::string ownership = joinPath(folder, kOwnershipFileName);
    for (const std::string& path : {folder, installationLogPath(folder), ownership}) {
        if (path == ownership && !fileExists(ownership)) {
            continue;
        }
        if (othersCanChangePath(path)) {
            return path;
        }
    }
    return std::nullopt;
}

void reportUnprotectedLog(const std::string& changeablePath, bool silent) {
    if (!silent) {
        messageBox(nullptr, unprotectedLogText(changeablePath), "Uninstall", MB_ICONERROR);
    }
}
