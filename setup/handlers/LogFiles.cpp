#include "setup/handlers/LogFiles.h"

#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/system/TextFile.h"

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
