/*
 * Decodes the lines of the folder and file sections into records, and forms the silent
 * registration command lines and the error-list texts. Each record keeps its fields joined back
 * into one line so that it can still be shown when it is invalid. Its valid flag tells the caller
 * whether to act on it.
 */
#include "base/records/FileRecords.h"
#include "base/text/Numbers.h"

#include "base/records/FolderCreation.h"
#include "base/script/RecordFields.h"
#include "base/text/QuotedCommandLine.h"

FolderRecord decodeFolderLine(const std::string& line) {
    return decodeFolderFields(splitFields(line));
}

FolderRecord decodeFolderFields(const std::vector<std::string>& fields) {
    FolderRecord record;
    record.line = joinFields(fields);
    record.folder = fieldText(fields, 0);
    // Only one trailing backslash is removed: "C:\A\\" still ends with one. The length is checked
    // after the trimming.
    if (!record.folder.empty() && record.folder.back() == '\\') {
        record.folder.pop_back();
    }
    record.valid = record.folder.size() <= kMaxFolderPath;
    return record;
}

FileRecord decodeFileLine(const std::string& line) {
    return decodeFileFields(splitFields(line));
}

FileRecord decodeFileFields(const std::vector<std::string>& fields) {
    FileRecord record;
    record.line = joinFields(fields);
    // A short line stays invalid, with only its line text set, so the error text falls back to
    // that line.
    if (fields.size() < 3) {
        return record;
    }
    record.entry = fieldText(fields, 1);
    record.target = fieldText(fields, 2);
    // The numbers are read as they stand, without the comma escape.
    record.flags = fields.size() > 3 ? parseInt(fields[3]) : 0;
    // A missing flags or mode field counts as 0.
    record.mode = fields.size() > 4 ? parseInt(fields[4]) : 0;
    record.valid = record.target.size() <= kMaxFolderPath;
    return record;
}

std::string FileRecord::targetFolder() const {
    // For example, "C:\App\bin\a.dll" gives "C:\App\bin", and "C:\a.dll" gives "C:" with no
    // backslash.
    std::string::size_type cut = target.rfind('\\');
    return cut == std::string::npos ? "" : target.substr(0, cut);
}

std::string registrationCommand(const std::string& tool, const std::string& component) {
    // The component is quoted inside the arguments, for example /s "C:\App\a.dll", so that a path
    // with spaces reaches the tool as one argument.
    return quotedCommandLine(tool, "/s \"" + component + "\"");
}

std::string unregistrationCommand(const std::string& tool, const std::string& component) {
    return quotedCommandLine(tool, "/u /s \"" + component + "\"");
}

std::string cannotInstallFileError(const FileRecord& record) {
    // A line too short to name a target is shown as it stands.
    return "can't install file:" + (record.target.empty() ? record.line : record.target);
}

std::string cannotRegisterError(const std::string& component) {
    return "can't register component:" + component;
}
