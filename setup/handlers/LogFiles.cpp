#include "setup/handlers/LogFiles.h"

#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/system/WholeFile.h"

void saveUninstallLog(UninstallLog& log) {
    if (!log.needsWriting()) {
        return;
    }
    log.markWritten();
    writeWholeFile(log.path(), log.text());
}

void saveErrorList(ErrorList& errors) {
    std::string text = errors.takeText();
    if (text.empty()) {
        return;
    }
    writeWholeFile(errors.path(), text);
    errors.recordWrittenFile();
}
