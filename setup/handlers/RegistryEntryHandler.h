#pragma once

#include "base/records/RegistryRecords.h"
#include "setup/handlers/ChangeJournal.h"

#include <windows.h>

#include <string>

class ErrorList;
class UninstallLog;

// Which created keys go to the uninstall log.
enum class LogMode { LogCreatedKeys = 1, LogAllKeys = 2 };

// Carries out the lines of REGISTRY_ENTRIES and FILE_TYPES and writes the
// application data record. Problems go to the error list; nothing stops the
// installation. Every key and value is announced to the journal first.
class RegistryEntryHandler {
public:
    RegistryEntryHandler(ChangeJournal& journal, UninstallLog& uninstallLog, ErrorList& errors);

    // A key record creates its key; a value record writes into an existing key.
    bool install(const RegistryRecord& record);
    void setLogMode(LogMode mode) { logMode = mode; }

    // True only when the key did not exist and was created.
    bool createKey(RegistryRoot root, const std::string& path);
    // Writes one value into an existing key; an empty type or data writes
    // nothing and counts as done.
    bool setValue(RegistryRoot root, const std::string& path, const std::string& name, const std::string& type,
                  const std::string& data);

    // Makes and logs the keys of the record, and writes its values into the
    // last one.
    void writeApplicationData(const ApplicationData& data);

    // A file type's keys below HKEY_CLASSES_ROOT. An extension that is
    // registered already is left alone; a record without an extension or a
    // type writes nothing and goes to the error list.
    bool registerFileType(const FileTypeRecord& record);

private:
    void logKey(const std::string& rootText, const std::string& path);
    // Creates or opens a key below HKEY_CLASSES_ROOT and sets its default value.
    bool setClassesDefault(const std::string& path, const std::string& value);

    ChangeJournal& journal;
    UninstallLog& uninstallLog;
    ErrorList& errors;
    LogMode logMode = LogMode::LogCreatedKeys;
};
