#pragma once

#include <string>
#include <vector>

// A Markdown table, filled row by row. Cells are Markdown already; a "|" in
// one is escaped so that it stays inside its cell.
class MarkdownTable {
public:
    explicit MarkdownTable(std::vector<std::string> headings);

    void addRow(const std::vector<std::string>& cells);
    // The table's lines, each ending with LF, and an empty line after it.
    std::string text() const;

private:
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
};

// A text shown as it is written, as a code span; nothing for an empty text.
std::string codeSpan(const std::string& text);
