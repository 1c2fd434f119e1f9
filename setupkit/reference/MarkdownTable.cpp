/*
 * Renders a MarkdownTable as text: addRow keeps each row, and text() writes the heading line, a
 * separator of one "---" per heading, then the rows, with each line built by line() from cells
 * escaped by cellText().
 */
#include "setupkit/reference/MarkdownTable.h"

namespace {

// A backslash goes before each "|": a|b becomes a\|b.
std::string cellText(const std::string& cell) {
    std::string escaped;
    for (char c : cell) {
        if (c == '|') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

std::string line(const std::vector<std::string>& cells) {
    std::string text = "|";
    for (const std::string& cell : cells) {
        text += " " + cellText(cell) + " |";
    }
    return text + "\n";
}

} // namespace

MarkdownTable::MarkdownTable(std::vector<std::string> headings) : headings(std::move(headings)) {}

void MarkdownTable::addRow(const std::vector<std::string>& cells) {
    rows.push_back(cells);
    // Pads a short row with empty cells and drops extra ones, so every row has one cell per
    // heading.
    rows.back().resize(headings.size());
}

std::string MarkdownTable::text() const {
    std::string text = line(headings);
    text += "|";
    for (std::size_t column = 0; column < headings.size(); ++column) {
        text += "---|";
    }
    text += "\n";
    for (const std::vector<std::string>& row : rows) {
        text += line(row);
    }
    return text + "\n";
}

std::string codeSpan(const std::string& text) {
    return text.empty() ? std::string() : "`" + text + "`";
}
