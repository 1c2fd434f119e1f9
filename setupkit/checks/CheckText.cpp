/*
 * ASCII-only text helpers for the checks' comparisons and messages.
 */
#include "setupkit/checks/CheckText.h"

// Only A to Z change, so the bytes of UTF-8 or code-page letters still compare exactly.
std::string lowered(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return lowered(a) == lowered(b);
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string trimmed(const std::string& text) {
    std::string::size_type first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    // find_last_not_of cannot give npos here, because find_first_not_of already found a character
    // that is not a blank.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isWholeNumber(const std::string& text) {
    std::string number = trimmed(text);
    // Skips one leading sign. A lone sign or empty text then has no digits and is refused.
    // Examples: " -12 " passes, "+" fails, and "1 2" fails on its inner blank.
    std::string::size_type i = !number.empty() && (number[0] == '+' || number[0] == '-') ? 1 : 0;
    if (i == number.size()) {
        return false;
    }
    for (; i < number.size(); ++i) {
        if (number[i] < '0' || number[i] > '9') {
            return false;
        }
    }
    return true;
}

std::string quoted(const std::string& text) {
    constexpr std::string::size_type kLongest = 60;
    if (text.size() <= kLongest) {
        return "\"" + text + "\"";
    }
    // Keeps 57 characters plus "..." so the text between the quotes stays at 60 characters.
    return "\"" + text.substr(0, kLongest - 3) + "...\"";
}
