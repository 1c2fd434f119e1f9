#include "base/system/JournalFile.h"

#include "base/system/WholeFile.h"
#include "base/system/WideText.h"

#include <windows.h>

std::optional<JournalFile> JournalFile::create(const std::string& path) {
    // Others may read it, never write it; a name that exists fails.
    FileHandle handle(CreateFileW(widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) {
        return std::nullopt;
    }
    JournalFile journal(path, std::move(handle));
    if (!journal.write(std::string(kJournalHeader) + "\r\n") || !journal.flush()) {
        journal.remove();
        return std::nullopt;
    }
    return journal;
}

bool JournalFile::write(const std::string& bytes) {
    DWORD put = 0;
    return handle && WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
           put == bytes.size();
}

bool JournalFile::append(const JournalRecord& record) {
    return write(encodeRecord(record));
}

bool JournalFile::flush() {
    return handle && FlushFileBuffers(handle.get());
}

bool JournalFile::commit() {
    return append({Change::Committed, {}}) && flush();
}

bool JournalFile::remove() {
    handle.reset();
    return DeleteFileW(widen(filePath).c_str()) != FALSE;
}

bool journalInUse(const std::string& path) {
    // Sharing reading only: refused while a writer has the file open.
    FileHandle file(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

std::optional<JournalReading> readJournalFile(const std::string& path) {
    // The run that writes it may still hold it open: a cancelled run reads
    // its own journal back to undo it.
    std::optional<std::string> text = readSharedWholeFile(path);
    if (!text) {
        return std::nullopt;
    }
    return readJournal(*text);
}
