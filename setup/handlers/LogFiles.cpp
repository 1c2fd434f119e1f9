/*
 * Writes setup.log, error.log and the ownership record. The plain overloads write straight to the
 * path. The journal overloads go through writeAnnouncedFile: an existing file is set aside as
 * FileReplaced, and a new one is announced as FileCreated. Only then is the file written through
 * to the disk. If that write throws, the file set aside is put back and the exception is passed
 * on.
 */
#include "setup/handlers/LogFiles.h"

#include "base/failure/FileException.h"
#include "base/log/ErrorList.h"
#include "base/log/LogEncoding.h"
#include "base/log/UninstallLog.h"
#include "base/system/FileSystem.h"
#include "base/system/WholeFile.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"
#include "setup/handlers/ChangeSteps.h"

namespace {

void writeAnnouncedFile(ChangeJournal& journal, const std::string& path, const std::string& bytes) {
    std::optional<std::string> backup;
    if (fileExists(path)) {
        backup = setFileAside(journal, Change::FileReplaced, path);
        // Nothing has been written yet when this throws.
        if (!backup) {
            throw FileException(path, FileException::CannotOpen);
        }
    } else {
        journal.announce({Change::FileCreated, {path}});
    }
    try {
        writeWholeFile(path, bytes, WriteThrough::ToDisk);
    } catch (...) {
        if (backup) {
            putFileBack(*backup, path);
        }
        throw;
    }
}

} // namespace

void saveUninstallLog(UninstallLog& log) {
    if (!log.needsWriting()) {
        return;
    }
    // Marked before the write, so a write that throws is not tried again.
    log.markWritten();
    writeWholeFile(log.path(), encodeLog(log.text(), LogFormat::Sections, systemCodec()));
}

void saveErrorList(ErrorList& errors) {
    // takeText removes the text, so those lines are gone if the write throws.
    std::string text = errors.takeText();
    if (text.empty()) {
        return;
    }
    writeWholeFile(errors.path(), encodeLog(text, LogFormat::Lines, systemCodec()));
    // Listed only after the write returns.
    errors.recordWrittenFile();
}

void saveUninstallLog(UninstallLog& log, ChangeJournal& journal) {
    if (!log.needsWriting()) {
        return;
    }
    log.markWritten();
    writeAnnouncedFile(journal, log.path(), encodeLog(log.text(), LogFormat::Sections, systemCodec()));
}

void saveErrorList(ErrorList& errors, ChangeJournal& journal) {
    std::string text = errors.takeText();
    if (text.empty()) {
        return;
    }
    writeAnnouncedFile(journal, errors.path(), encodeLog(text, LogFormat::Lines, systemCodec()));
    errors.recordWrittenFile();
}

void saveOwnership(const Ownership& ownership, const std::string& folder, ChangeJournal& journal) {
    writeAnnouncedFile(journal, joinPath(folder, kOwnershipFileName), encodeOwnership(ownership));
}
