#include "InstallerThread.h"

#include "ErrorList.h"
#include "FileHandler.h"
#include "UninstallLog.h"
#include "core/Messages.h"
#include "core/ProcessValues.h"
#include "core/SetupContext.h"
#include "records/IniFileHandler.h"
#include "records/RegistryEntryHandler.h"
#include "records/ShortcutHandler.h"

#include <commctrl.h>

namespace {

const char* const kCountedSections[] = {
    "APPLICATION_FOLDERS", "SHARED_FOLDERS", "SYSTEM_FOLDERS", "APPLICATION_FILES", "SHARED_FILES",
    "SYSTEM_FILES",        "REGISTRY_ENTRIES", "FILE_TYPES",   "SHORTCUTS",         "INI_FILES",
};

} // namespace

InstallerThread::InstallerThread(HWND dialog, SetupContext* context, HWND progressBar, HWND statusLine)
    : dialog(dialog), context(context), progressBar(progressBar), statusLine(statusLine) {}

void InstallerThread::run() {
    std::unique_ptr<ErrorList> errors;
    try {
        runSequence(errors);
    } catch (...) {
        // An installation that fails ends quietly: the wizard goes on to its
        // last page, and what was done is in the uninstall log.
    }
    if (errors) {
        try {
            errors->write();
        } catch (...) {
            // The messages are lost with the file that could not be made.
        }
        errors.reset();
    }
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(MSG_INSTALL_DONE, 0), 0);
}

void InstallerThread::runSequence(std::unique_ptr<ErrorList>& errors) {
    int total = 0;
    for (const char* section : kCountedSections) {
        total += context->sectionLineCount(section);
    }
    SendMessageA(progressBar, PBM_SETRANGE32, 0, total);
    SendMessageA(progressBar, PBM_SETSTEP, 1, 0);
    showStatus("");

    imitation = context->isVariableTrue("Imitation");
    uninstallLog = &context->createUninstallLog(imitation);
    errors = std::make_unique<ErrorList>(context->getVariable("AppDir"), uninstallLog);
    {
        FileHandler files(*uninstallLog, statusLine);
        FolderHandler folders(files);

        uninstallLog->setCategory(FileCategory::Application);
        processSection(&folders, "APPLICATION_FOLDERS");
        processSection(&files, "APPLICATION_FILES");
        uninstallLog->setCategory(FileCategory::Shared);
        processSection(&folders, "SHARED_FOLDERS");
        processSection(&files, "SHARED_FILES");
        uninstallLog->setCategory(FileCategory::System);
        processSection(&folders, "SYSTEM_FOLDERS");
        processSection(&files, "SYSTEM_FILES");
        setRebootNeeded(files.restartNeeded());

        showStatus("Create registry keys");
        RegistryEntryHandler registry(*uninstallLog, *errors);
        processSection(&registry, "REGISTRY_ENTRIES");
        FileTypeHandler fileTypes(registry);
        processSection(&fileTypes, "FILE_TYPES");
        {
            // Its end empties the status line and ends its use of COM.
            ShortcutHandler shortcuts(*context, *uninstallLog, *errors, statusLine);
            processSection(&shortcuts, "SHORTCUTS");
        }
        IniFileHandler iniFiles;
        processSection(&iniFiles, "INI_FILES");

        if (!imitation && !stopping) {
            registry.setLogMode(LogMode::LogAllKeys);
            if (context->isVariableTrue("EnableUninstaller")) {
                for (const char* addRemoveLine : kAddRemoveProgramsLines) {
                    std::string line = addRemoveLine;
                    context->expandVariables(line);
                    registry.install(line);
                }
            }
            registry.writeApplicationData(*context);
            registry.setLogMode(LogMode::LogCreatedKeys);
        }

        showStatus("");
        ShowWindow(dialog, SW_HIDE);
        if (!stopping) {
            context->runCommandAfterInstall();
        }
    }
    errors->write();
    errors.reset();
}

int InstallerThread::processSection(RecordHandler* handler, const char* section) {
    for (int index = 0;; ++index) {
        int count = context->sectionLineCount(section);
        if (index >= count || stopping) {
            return count;
        }
        std::string line;
        if (!imitation && handler && context->sectionLine(section, index, line)) {
            context->expandVariables(line);
            handler->install(line);
        }
        thread::sleep(kLinePause);
        SendMessageA(progressBar, PBM_STEPIT, 0, 0);
    }
}

void InstallerThread::showStatus(const char* text) const {
    SendMessageA(statusLine, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}
