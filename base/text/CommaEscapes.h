#pragma once

#include <string>

// "&comma;" is how a record field holds a comma: turns each into ",".
void unescapeCommas(std::string& text);
// And back: each "," becomes "&comma;".
void escapeCommas(std::string& text);
