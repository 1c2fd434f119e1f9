/*
 * Turns one SHORTCUTS line into a ShortcutRecord. The line is split into fields, the link path is
 * expanded and split into folder and name, and the first character of the type field picks which
 * later fields are read. The three error helpers build the error-list texts for a record that
 * could not be made, from its folder, its type text or its file.
 */
#include "base/records/ShortcutRecord.h"
#include "base/text/Numbers.h"

#include "base/script/RecordFields.h"
#include "base/script/VariableStore.h"
#include "base/text/Path.h"

namespace {

// A missing field reads as empty, so a short line leaves the later members at their defaults.
std::string field(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : "";
}

} // namespace

ShortcutRecord decodeShortcutLine(const std::string& line, VariableStore& variables) {
    return decodeShortcutFields(splitFields(line), variables);
}

ShortcutRecord decodeShortcutFields(const std::vector<std::string>& fields, VariableStore& variables) {
    ShortcutRecord record;
    record.line = joinFields(fields);
    record.kindText = field(fields, 0);
    record.linkPath = field(fields, 1);
    variables.expandVariables(record.linkPath);
    std::string name;
    splitPath(record.linkPath, record.folder, name);

    // Only the first character decides, so "shell" acts as "s" and "www" as "w". An empty type
    // gives '\0', and the record stays UnknownKind with no file or target.
    switch (record.kindText.empty() ? '\0' : record.kindText[0]) {
    case 's':
        record.kind = ShortcutRecord::ShellLink;
        record.file = record.linkPath + ".lnk";
        record.target = field(fields, 2);
        variables.expandVariables(record.target);
        record.arguments = field(fields, 3);
        record.iconFile = field(fields, 4);
        record.iconIndex = parseInt(field(fields, 5));
        // The empty check comes before parsing, so an empty field leaves showCommand without a
        // value instead of giving it a number.
        if (!field(fields, 6).empty()) {
            record.showCommand = parseInt(field(fields, 6));
        }
        record.workingFolder = field(fields, 7);
        break;
    case 'i':
    case 'w':
        record.kind = ShortcutRecord::InternetShortcut;
        record.file = record.linkPath + ".url";
        record.target = field(fields, 2);
        break;
    default:
        break;
    }
    return record;
}

std::string shortcutFolderError(const ShortcutRecord& record) {
    return "can't make dir for shortcut:" + record.folder;
}

std::string unknownShortcutKindError(const ShortcutRecord& record) {
    return "Unknown link type:" + record.kindText;
}

std::string cannotSaveShortcutError(const ShortcutRecord& record) {
    return "can't save shortcut:" + record.file;
}
