#include "setup/engine/Installer.h"

#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/system/Process.h"
#include "base/system/Thread.h"
#include "setup/engine/InstallObserver.h"
#include "setup/handlers/FileHandler.h"
#include "setup/handlers/IniFileHandler.h"
#include "setup/handlers/LogFiles.h"
#include "setup/handlers/RegistryEntryHandler.h"
#include "setup/handlers/ShortcutHandler.h"

Installer::Installer(InstallPlan plan, UninstallLog& uninstallLog, InstallObserver& observer)
    : plan(std::move(plan)), uninstallLog(uninstallLog), observer(observer),
      stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

void Installer::requestStop() {
    stopping = true;
    if (stopEvent) {
        SetEvent(stopEvent.get());
    }
}

void Installer::run() {
    ErrorList errors(plan.applicationFolder, &uninstallLog);
    try {
        runSequence(errors);
    } catch (...) {
        // The owner reports it once the installation has finished; what was
        // done is in the uninstall log.
        ended = std::current_exception();
    }
    try {
        saveErrorList(errors);
    } catch (...) {
        // The messages are lost with the file that could not be made.
    }
    observer.finished();
}

void Installer::runSequence(ErrorList& errors) {
    observer.progressRange(plan.progressRange);
    observer.showStatus("");

    FileHandler files(plan.archive, uninstallLog, errors, plan.replacement, plan.registrationTools);
    files.setStopEvent(stopEvent.get());
    for (const FileGroupPlan& group : plan.fileGroups) {
        uninstallLog.setCategory(group.category);
        processSection(group.folders, [&](const FolderRecord& record) { files.makeFolders(record); });
        processSection(group.files, [&](const FileRecord& record) {
            if (record.valid) {
                observer.showStatus(record.target);
            }
            files.install(record);
        });
    }
    restart = files.restartNeeded();

    observer.showStatus("Create registry keys");
    RegistryEntryHandler registry(uninstallLog, errors);
    processSection(plan.registryEntries, [&](const RegistryRecord& record) { registry.install(record); });
    processSection(plan.fileTypes, [&](const FileTypeRecord& record) { registry.registerFileType(record); });
    observer.showStatus("Create shortcuts");
    {
        // Its end ends its use of COM.
        ShortcutHandler shortcuts(uninstallLog, errors);
        processSection(plan.shortcuts, [&](const ShortcutRecord& record) { shortcuts.install(record); });
    }
    observer.showStatus("");
    IniFileHandler iniFiles(errors);
    processSection(plan.iniFiles, [&](const IniRecord& record) { iniFiles.install(record); });

    if (!plan.imitation && !stopping) {
        registry.setLogMode(LogMode::LogAllKeys);
        for (const RegistryRecord& record : plan.addRemovePrograms) {
            registry.install(record);
        }
        registry.writeApplicationData(plan.applicationData);
        registry.setLogMode(LogMode::LogCreatedKeys);
    }

    observer.showStatus("");
    observer.recordsDone();
    if (!stopping && plan.commandAfterInstall) {
        runProgramCommand(*plan.commandAfterInstall, stopEvent.get());
    }
}

template <class Record, class Apply> void Installer::processSection(const SectionPlan<Record>& section, Apply apply) {
    for (const Record& record : section.records) {
        if (stopping) {
            return;
        }
        if (!plan.imitation) {
            apply(record);
        }
        thread::sleep(kLinePause);
        observer.stepDone();
    }
}
