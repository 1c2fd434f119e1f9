#pragma once

#include <string>
#include <vector>

// The fields of an expanded record line: split at every comma, nothing
// trimmed; a line without a comma is one field, a trailing comma adds an
// empty last field.
std::vector<std::string> splitFields(const std::string& line);

// The fields joined with commas: the line of fields that hold none.
std::string joinFields(const std::vector<std::string>& fields);

class VariableStore;

// The fields of a record line as it stands in the script, each expanded on
// its own: a value that holds a comma stays inside its field, so a chosen
// folder or a product name cannot shift the fields of a line.
std::vector<std::string> expandFields(const std::string& rawLine, VariableStore& variables);

// Field `index` of the line, "&comma;" turned into ","; the empty text when
// the line has no such field.
std::string fieldText(const std::vector<std::string>& fields, std::size_t index);
