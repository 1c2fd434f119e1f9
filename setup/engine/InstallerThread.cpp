#include "setup/engine/InstallerThread.h"

#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/system/Process.h"
#include "setup/handlers/FileHandler.h"
#include "setup/handlers/IniFileHandler.h"
#include "setup/handlers/LogFiles.h"
#include "setup/handlers/RegistryEntryHandler.h"
#include "setup/handlers/ShortcutHandler.h"
#include "setup/logic/WizardMessages.h"

#include <commctrl.h>

InstallerThread::InstallerThread(HWND dialog, InstallPlan plan, UninstallLog& uninstallLog, HWND progressBar,
                                 HWND statusLine)
    : dialog(dialog), plan(std::move(plan)), uninstallLog(uninstallLog), progressBar(progressBar),
      statusLine(statusLine), stopEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

InstallerThread::~InstallerThread() {
    join();
}

void InstallerThread::requestStop() {
    stopping = true;
    if (stopEvent) {
        SetEvent(stopEvent.get());
    }
}

void InstallerThread::run() {
    ErrorList errors(plan.applicationFolder, &uninstallLog);
    try {
        runSequence(errors);
    } catch (...) {
        // The window's thread reports it once the completion arrives; what
        // was done is in the uninstall log.
        ended = std::current_exception();
    }
    try {
        saveErrorList(errors);
    } catch (...) {
        // The messages are lost with the file that could not be made.
    }
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(MSG_INSTALL_DONE, 0), 0);
}

void InstallerThread::stopAndWait() {
    requestStop();
    HANDLE thread = nativeHandle();
    // Only sent messages are answered here: the thread's completion, posted,
    // stays in the queue and goes with the dialog.
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void InstallerThread::runSequence(ErrorList& errors) {
    SendMessageA(progressBar, PBM_SETRANGE32, 0, plan.progressRange);
    SendMessageA(progressBar, PBM_SETSTEP, 1, 0);
    showStatus("");

    FileHandler files(uninstallLog, errors, statusLine, plan.replacement, plan.registrationTools);
    files.setStopEvent(stopEvent.get());
    for (const FileGroupPlan& group : plan.fileGroups) {
        uninstallLog.setCategory(group.category);
        processSection(group.folders, [&](const FolderRecord& record) { files.makeFolders(record); });
        processSection(group.files, [&](const FileRecord& record) { files.install(record); });
    }
    restart = files.restartNeeded();

    showStatus("Create registry keys");
    RegistryEntryHandler registry(uninstallLog, errors);
    processSection(plan.registryEntries, [&](const RegistryRecord& record) { registry.install(record); });
    processSection(plan.fileTypes, [&](const FileTypeRecord& record) { registry.registerFileType(record); });
    {
        // Its end empties the status line and ends its use of COM.
        ShortcutHandler shortcuts(uninstallLog, errors, statusLine);
        processSection(plan.shortcuts, [&](const ShortcutRecord& record) { shortcuts.install(record); });
    }
    IniFileHandler iniFiles;
    processSection(plan.iniFiles, [&](const IniRecord& record) { iniFiles.install(record); });

    if (!plan.imitation && !stopping) {
        registry.setLogMode(LogMode::LogAllKeys);
        for (const RegistryRecord& record : plan.addRemovePrograms) {
            registry.install(record);
        }
        registry.writeApplicationData(plan.applicationData);
        registry.setLogMode(LogMode::LogCreatedKeys);
    }

    showStatus("");
    ShowWindow(dialog, SW_HIDE);
    if (!stopping && plan.commandAfterInstall) {
        runProgramCommand(*plan.commandAfterInstall, stopEvent.get());
    }
}

template <class Record, class Apply>
void InstallerThread::processSection(const SectionPlan<Record>& section, Apply apply) {
    for (const Record& record : section.records) {
        if (stopping) {
            return;
        }
        if (!plan.imitation) {
            apply(record);
        }
        thread::sleep(kLinePause);
        SendMessageA(progressBar, PBM_STEPIT, 0, 0);
    }
}

void InstallerThread::showStatus(const char* text) const {
    SendMessageA(statusLine, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}
