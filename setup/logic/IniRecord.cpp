/*
 * Splits one record line at its commas into file, section, key and value; missing fields are
 * empty, and a line whose file field is empty is invalid.
 */
#include "logic/IniRecord.h"

#include "logic/RecordFields.h"

#include <algorithm>

IniRecord decodeIniLine(const std::string& line) {
    std::vector<std::string> fields = splitFields(line);
    fields.resize(std::max<std::size_t>(fields.size(), 4));
    IniRecord record;
    record.line = line;
    record.file = fields[0];
    record.section = fields[1];
    record.key = fields[2];
    record.value = fields[3];
    record.valid = !record.file.empty();
    return record;
}
