#include "setup/handlers/LogFiles.h"

#include "base/log/ErrorList.h"
#include "base/log/LogEncoding.h"
#include "base/log/UninstallLog.h"
#include "base/system/WholeFile.h"
#include "base/system/WideText.h"

void saveUninstallLog(UninstallLog& log) {
    if (!log.needsWriting()) {
        return;
    }
    log.markWritten();
    writeWholeFile(log.path(), encodeLog(log.text(), LogFormat::Sections, systemCodec()));
}

void saveErrorList(ErrorList& errors) {
    std::string text = errors.takeText();
    if (text.empty()) {
        return;
    }
    writeWholeFile(errors.path(), encodeLog(text, LogFormat::Lines, systemCodec()));
    errors.recordWrittenFile();
}
