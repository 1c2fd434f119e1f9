#pragma once

#include "base/records/RegistryValueData.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The four roots a record may name.
enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

// "HKCR", "HKCU", "HKLM" and "HKU", exactly; none for anything else.
std::optional<RegistryRoot> registryRootOf(const std::string& text);
// The short name of a root, as registryRootOf reads it.
const char* registryRootName(RegistryRoot root);

// A line of REGISTRY_ENTRIES: "key,root,path" creates a key,
// "value,root,path,name,type,data" writes a value into an existing key.
// "&comma;" puts a comma into a field.
struct RegistryRecord {
    enum Kind { Key, Value, UnknownKind };

    std::string line; // the expanded line
    Kind kind = UnknownKind;
    std::string kindText;             // the first field as written
    std::string rootText;             // the second field as written
    std::optional<RegistryRoot> root; // none: the root is not one of the four
    std::string path;
    std::string name;      // values only; "(Default)" names the key's default value
    std::string valueType; // "s", "d" or "b" by the first letter, in either case
    std::string data;

    // The log entry of the key: "root,path".
    std::string logEntry() const { return rootText + "," + path; }
};

RegistryRecord decodeRegistryFields(const std::vector<std::string>& fields);
RegistryRecord decodeRegistryLine(const std::string& line);

// The texts the error list gets for a record that could not be carried out.
std::string invalidRootError(const RegistryRecord& record);
std::string invalidKindError(const RegistryRecord& record);
std::string cannotCreateKeyError(const std::string& path);
std::string cannotCreateValueError(const RegistryRecord& record);

// A line of FILE_TYPES: "extension,type,description,open command,icon,index".
struct FileTypeRecord {
    std::string line; // the expanded line
    // False when the extension or the type is empty: their keys would be
    // HKEY_CLASSES_ROOT itself.
    bool valid = false;
    std::string extension;
    std::string type;
    std::string description;
    std::string command;
    std::string icon;
    std::string iconIndex;
};

FileTypeRecord decodeFileTypeFields(const std::vector<std::string>& fields);
FileTypeRecord decodeFileTypeLine(const std::string& line);

// The text the error list gets for a line that is not a valid record.
std::string invalidFileTypeError(const FileTypeRecord& record);

// A key below HKEY_CLASSES_ROOT with the text of its default value.
struct ClassesKey {
    std::string path;
    std::string value;
};

// The keys of a file type, in the order they are made: the extension naming
// the type, the type with its description, its open command and, when the
// line names an icon file, its icon.
std::vector<ClassesKey> fileTypeKeys(const FileTypeRecord& record);

// The record that tells a later setup where this version was installed:
// keys Company, Product and Version below the user-data key of
// HKEY_LOCAL_MACHINE, each made and logged in turn, and values in the last.
struct ApplicationData {
    std::vector<std::string> keys;                           // from the company's key down to the version's
    std::vector<std::pair<std::string, std::string>> values; // name and text, in order
};

ApplicationData applicationData(const std::string& company, const std::string& product, const std::string& version,
                                const std::string& appDir, const std::string& programGroup,
                                const std::string& installSource);

// The key below HKEY_LOCAL_MACHINE that holds the application data records.
constexpr const char* kUserDataKey = "SOFTWARE\\Quend Software\\Tavrello\\UserData\\";

// The version of this installer, as the application data records it.
constexpr const char* kInstallerVersion = "1.5.2";

// Where the application data of an installation is kept, under HKLM.
std::string applicationDataKey(const std::string& company, const std::string& product, const std::string& version);
