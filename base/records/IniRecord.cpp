/*
 * Decodes INI_FILES lines: the fields are rejoined as the record's text and then padded so that
 * absent trailing fields read as empty.
 */
#include "base/records/IniRecord.h"

#include "base/script/RecordFields.h"

#include <algorithm>

IniRecord decodeIniLine(const std::string& line) {
    return decodeIniFields(splitFields(line));
}

IniRecord decodeIniFields(std::vector<std::string> fields) {
    IniRecord record;
    // The text is joined before padding, so it holds only the fields the line had.
    record.line = joinFields(fields);
    fields.resize(std::max<std::size_t>(fields.size(), 4));
    record.file = fields[0];
    record.section = fields[1];
    record.key = fields[2];
    record.value = fields[3];
    record.valid = !record.file.empty();
    return record;
}

std::string cannotWriteIniEntryError(const IniRecord& record) {
    return "can't write INI entry: " + record.line;
}
