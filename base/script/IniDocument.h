#pragma once

#include <map>
#include <string>
#include <vector>

// The grammar shared by the setup script and the language files.
//
// Lines end at CR LF only; text after the last CR LF belongs to no section.
// Section S opens at the first occurrence of "[S]" anywhere in the text, and
// holds the non-blank lines that follow up to the next line starting with "[".
// A key matches the text before a line's first "=" exactly, and the first
// matching line wins. Nothing is trimmed, and nothing is expanded.
//
// The sections are indexed when the text is taken in, so a line lookup costs
// no rescan of the section.
class IniDocument {
public:
    // An empty document: no sections, no lines.
    IniDocument() = default;
    explicit IniDocument(std::string text);

    // The value of key in section, or `fallback` when the key is absent.
    // True when the value written is not empty.
    bool getValue(const std::string& section, const std::string& key, const std::string& fallback,
                  std::string& value) const;
    // "yes" and "true" in any case, or a first character "1", read as true; an
    // empty or missing value gives `fallback`.
    bool getBool(const std::string& section, const std::string& key, bool fallback) const;

    int sectionLineCount(const std::string& section) const;
    // The whole line at `index` (0-based); the empty text and false when none.
    bool sectionLine(const std::string& section, int index, std::string& line) const;

    const std::string& text() const { return content; }

    // Where the text read lies in the document, for a tool that points an
    // author at the lines of a file.
    struct Line {
        std::string::size_type begin;
        std::string::size_type length;
    };
    // Every line that can be read: the non-blank lines ended by CR LF, in order.
    const std::vector<Line>& readLines() const { return lines; }
    // A section's lines are readLines()[first, end); `header` is the offset
    // of the "[name]" they follow.
    struct Section {
        std::size_t first;
        std::size_t end;
        std::string::size_type header;
    };
    bool findSection(const std::string& name, Section& section) const;
    // The index in readLines() of the line getValue takes the key from.
    bool findKey(const std::string& section, const std::string& key, std::size_t& lineIndex) const;

    // A "[name]" of the text that opens a section when it is the first with
    // its name: the name without brackets and the offset of its "[".
    struct HeaderMark {
        std::string name;
        std::string::size_type offset;
    };
    // Every one of them in the text, in order, repeated names included. A
    // name holds no bracket and no line break.
    static std::vector<HeaderMark> headerMarks(const std::string& text);

private:
    void indexLines();
    void indexHeaders();
    Section sectionAfter(std::string::size_type headerOffset) const;
    std::string lineText(std::size_t index) const;

    std::string content;
    std::vector<Line> lines;                // non-blank lines ended by CR LF, in order
    std::vector<std::size_t> sectionEnds;   // for each line, the index of the next "[" line after it
    std::map<std::string, Section> headers; // first occurrence of each "[name]" without brackets in the name
};
