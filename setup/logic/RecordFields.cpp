/*
 * Splits record lines into comma fields and reads their text and numbers.
 */
#include "logic/RecordFields.h"

#include "logic/VariableStore.h"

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
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string fieldText(const std::vector<std::string>& fields, std::size_t index) {
    if (index >= fields.size()) {
        return "";
    }
    std::string text = fields[index];
    // Unescaping comes only after splitting, so a comma written as "&comma;" stays inside its
    // field.
    unescapeCommas(text);
    return text;
}

int parseInt(const std::string& text) {
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    // Out-of-range values saturate instead of wrapping: "3000000000" gives 2147483647.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
