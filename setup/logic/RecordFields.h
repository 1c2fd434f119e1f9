#pragma once

#include <string>
#include <vector>

// The fields of an expanded record line: split at every comma, nothing
// trimmed; a line without a comma is one field, a trailing comma adds an
// empty last field.
std::vector<std::string> splitFields(const std::string& line);

// Field `index` of the line, "&comma;" turned into ","; the empty text when
// the line has no such field.
std::string fieldText(const std::vector<std::string>& fields, std::size_t index);

// A number as the C library's atoi reads it: leading white space, an optional
// sign, decimal digits; anything else gives 0.
int parseInt(const std::string& text);
