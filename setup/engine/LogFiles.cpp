/*
 * Writes the uninstall log only when it needs writing, and the error list only when it has text.
 */
#include "engine/LogFiles.h"

#include "logic/ErrorList.h"
#include "logic/UninstallLog.h"
#include "support/TextFile.h"

void saveUninstallLog(UninstallLog& log) {
    if (!log.needsWriting()) {
        return;
    }
    log.markWritten();
    writeTextFile(log.path(), log.text());
}

void saveErrorList(ErrorList& errors) {
    std::string text = errors.takeText();
    if (text.empty()) {
        return;
    }
    writeTextFile(errors.path(), text);
    errors.recordWrittenFile();
}
