#pragma once

#include "engine/RecordHandler.h"

#include <windows.h>

#include <string>

class ErrorList;
class SetupContext;
class UninstallLog;

// Which created keys go to the uninstall log.
enum class LogMode { LogCreatedKeys = 1, LogAllKeys = 2 };

// Carries out the lines of REGISTRY_ENTRIES: "key,root,path" creates a key,
// "value,root,path,name,type,data" writes a value into an existing key. Roots
// are HKCR, HKCU, HKLM and HKU; "&comma;" puts a comma into a field. Problems
// go to the error list; nothing stops the installation.
class RegistryEntryHandler : public RecordHandler {
public:
    RegistryEntryHandler(UninstallLog& uninstallLog, ErrorList& errors);

    bool install(const std::string& line) override;
    void setLogMode(LogMode mode) { logMode = mode; }

    // True only when the key did not exist and was created.
    bool createKey(HKEY root, const std::string& path);
    // Writes one value into an existing key; an empty type or data writes
    // nothing and counts as done.
    bool setValue(HKEY root, const std::string& path, const std::string& name, const std::string& type,
                  const std::string& data);

    // The record that tells a later setup where this version was installed:
    // keys Company, Product and Version below the user-data key, with the
    // application and program folders, the source and the installer version.
    void writeApplicationData(SetupContext& context);

    // A FILE_TYPES line: "extension,type,description,open command,icon,index".
    // An extension that is registered already is left alone.
    bool registerFileType(const std::string& line);

private:
    void logKey(const std::string& rootText, const std::string& path);

    UninstallLog& uninstallLog;
    ErrorList& errors;
    LogMode logMode = LogMode::LogCreatedKeys;
};

// The record handler of FILE_TYPES: hands each line to the registry handler.
class FileTypeHandler : public RecordHandler {
public:
    explicit FileTypeHandler(RegistryEntryHandler& registry) : registry(registry) {}
    bool install(const std::string& line) override { return registry.registerFileType(line); }

private:
    RegistryEntryHandler& registry;
};

// The key below HKEY_LOCAL_MACHINE that holds the application data records.
constexpr const char* kUserDataKey = "SOFTWARE\\Quend Software\\Tavrello\\UserData\\";
