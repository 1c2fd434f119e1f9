/*
 * Decodes REGISTRY_ENTRIES and FILE_TYPES lines into records that keep both the texts as written
 * and what was read from them. It also builds the error texts, the HKEY_CLASSES_ROOT keys of a
 * file type, and the application data keys and values. registryRootName and registryRootOf are
 * inverses over the four roots.
 */
#include "base/records/RegistryRecords.h"

#include "base/script/RecordFields.h"

const char* registryRootName(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return "HKCR";
    case RegistryRoot::CurrentUser:
        return "HKCU";
    case RegistryRoot::LocalMachine:
        return "HKLM";
    case RegistryRoot::Users:
        return "HKU";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

std::optional<RegistryRoot> registryRootOf(const std::string& text) {
    // Matching is exact and case-sensitive: "hkcr" or "HKEY_CLASSES_ROOT" gives no root.
    if (text == "HKCR") {
        return RegistryRoot::ClassesRoot;
    }
    if (text == "HKCU") {
        return RegistryRoot::CurrentUser;
    }
    if (text == "HKLM") {
        return RegistryRoot::LocalMachine;
    }
    if (text == "HKU") {
        return RegistryRoot::Users;
    }
    return std::nullopt;
}

RegistryRecord decodeRegistryLine(const std::string& line) {
    return decodeRegistryFields(splitFields(line));
}

RegistryRecord decodeRegistryFields(const std::vector<std::string>& fields) {
    RegistryRecord record;
    record.line = joinFields(fields);
    record.kindText = fieldText(fields, 0);
    record.rootText = fieldText(fields, 1);
    record.path = fieldText(fields, 2);
    // An unknown root stays empty while rootText keeps the text for invalidRootError.
    record.root = registryRootOf(record.rootText);
    // The kind is matched exactly, so "Key" stays UnknownKind. Only value lines read name, type
    // and data; a key line ignores fields past the third.
    if (record.kindText == "key") {
        record.kind = RegistryRecord::Key;
    } else if (record.kindText == "value") {
        record.kind = RegistryRecord::Value;
        record.name = fieldText(fields, 3);
        record.valueType = fieldText(fields, 4);
        record.data = fieldText(fields, 5);
    }
    return record;
}

std::string invalidRootError(const RegistryRecord& record) {
    return "Invalid major key:" + record.rootText;
}

std::string invalidKindError(const RegistryRecord& record) {
    return "Invalid record type(need key or value):" + record.kindText;
}

std::string cannotCreateKeyError(const std::string& path) {
    return "Cannot create key:" + path;
}

std::string cannotCreateValueError(const RegistryRecord& record) {
    // The closing quote of the value is missing in the text users know.
    return "Cannot create value:key='" + record.path + "' value name='" + record.name + "' value type='" +
           record.valueType + "' value='" + record.data;
}

FileTypeRecord decodeFileTypeLine(const std::string& line) {
    return decodeFileTypeFields(splitFields(line));
}

FileTypeRecord decodeFileTypeFields(const std::vector<std::string>& fields) {
    FileTypeRecord record;
    record.line = joinFields(fields);
    record.extension = fieldText(fields, 0);
    record.type = fieldText(fields, 1);
    record.description = fieldText(fields, 2);
    record.command = fieldText(fields, 3);
    record.icon = fieldText(fields, 4);
    record.iconIndex = fieldText(fields, 5);
    // Description, command and icon may all be empty; only extension and type are required.
    record.valid = !record.extension.empty() && !record.type.empty();
    return record;
}

std::string invalidFileTypeError(const FileTypeRecord& record) {
    return "Invalid file type record:" + record.line;
}

std::vector<ClassesKey> fileTypeKeys(const FileTypeRecord& record) {
    // For ".txt,txtfile,Text,edit.exe %1,x.dll,2" this gives ".txt"="txtfile", "txtfile"="Text",
    // "txtfile\shell\open\command"="edit.exe %1" and, below, "txtfile\DefaultIcon"="x.dll,2".
    std::vector<ClassesKey> keys = {
        {record.extension, record.type},
        {record.type, record.description},
        {record.type + "\\shell\\open\\command", record.command},
    };
    if (!record.icon.empty()) {
        keys.push_back({record.type + "\\DefaultIcon",
                        record.iconIndex.empty() ? record.icon : record.icon + "," + record.iconIndex});
    }
    return keys;
}

std::string applicationDataKey(const std::string& company, const std::string& product, const std::string& version) {
    // kUserDataKey ends in a backslash, so the company follows it directly; the result equals the
    // last key applicationData lists.
    return kUserDataKey + company + "\\" + product + "\\" + version;
}

ApplicationData applicationData(const std::string& company, const std::string& product, const std::string& version,
                                const std::string& appDir, const std::string& programGroup,
                                const std::string& installSource) {
    ApplicationData data;
    // Each key extends the one before: company "C", product "P" and version "2" give the user-data
    // key plus "C", then "C\P", then "C\P\2", parent first, so each can be made in turn.
    std::string path = kUserDataKey + company;
    data.keys.push_back(path);
    path += "\\" + product;
    data.keys.push_back(path);
    path += "\\" + version;
    data.keys.push_back(path);
    // The values belong in the last, version-level key, and are written in this order.
    data.values = {
        {"AppDir", appDir},
        {"AppShortcutFolder", programGroup},
        {"InstallSource", installSource},
        {"InstallerVersion", kInstallerVersion},
    };
    return data;
}
