/*
 * Splits a record line at its commas, expands each field on its own through the variable store,
 * and reads one field back with its escaped commas restored. joinFields puts split fields back
 * together unchanged, so joinFields(splitFields(line)) gives the same line.
 */
#include "base/script/RecordFields.h"
#include "base/text/CommaEscapes.h"

#include "base/script/VariableStore.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type comma = line.find(',', start);
        if (comma == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        // Example: "a,,b" gives "a", "" and "b"; an empty line gives one empty field.
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string joinFields(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += fields[i];
    }
    return line;
}

std::vector<std::string> expandFields(const std::string& rawLine, VariableStore& variables) {
    std::vector<std::string> fields = splitFields(rawLine);
    for (std::string& field : fields) {
        variables.expandVariables(field);
    }
    return fields;
}

std::string fieldText(const std::vector<std::string>& fields, std::size_t index) {
    if (index >= fields.size()) {
        return "";
    }
    // A copy, so unescaping leaves the stored fields untouched.
    std::string text = fields[index];
    unescapeCommas(text);
    return text;
}
