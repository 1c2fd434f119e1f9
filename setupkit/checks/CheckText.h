#pragma once

#include <string>

// Small text helpers of the checks.

// ASCII letters in lower case; other bytes as they are.
std::string lowered(const std::string& text);
bool equalsIgnoringCase(const std::string& a, const std::string& b);
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix);
// Without blanks and tabs at either end.
std::string trimmed(const std::string& text);
// Whether atoi reads the whole text as a number: blanks, a sign, digits,
// blanks, nothing else.
bool isWholeNumber(const std::string& text);
// The text in quotes for a message, cut short when long.
std::string quoted(const std::string& text);
