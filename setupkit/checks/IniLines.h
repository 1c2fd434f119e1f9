#pragma once

#include "base/script/IniDocument.h"

#include <string>
#include <vector>

// A setup file as its author sees it in an editor: physical lines numbered
// from 1, each with the line end it has, and where the sections and keys that
// setup reads lie among them. Setup ends lines at CR LF only, so a file with
// other line ends reads as fewer lines than it shows; every position here
// comes from the IniDocument setup reads, so the two cannot disagree.
class IniLines {
public:
    enum class LineEnd { CrLf, Lf, Cr, None };

    struct Line {
        int number;
        std::string::size_type begin;
        std::string::size_type length; // without the line end
        LineEnd end;
    };

    explicit IniLines(std::string text);

    const IniDocument& document() const { return ini; }
    const std::string& text() const { return ini.text(); }
    const std::vector<Line>& lines() const { return physical; }
    std::string lineText(const Line& line) const { return text().substr(line.begin, line.length); }
    // The physical line that holds the offset; the last line for an offset past the end.
    int lineNumberAt(std::string::size_type offset) const;

    // A line setup reads: the physical line it starts on and its text, which
    // holds any line ends other than CR LF.
    struct ReadLine {
        std::size_t index; // in IniDocument::readLines()
        int number;
        std::string text;
    };
    std::vector<ReadLine> readLines() const;
    // The lines setup reads as the section, in order; none when the file has
    // no such section.
    std::vector<ReadLine> sectionLines(const std::string& section) const;
    // The physical line of the "[section]" setup reads the section after; 0
    // when there is none.
    int headerLine(const std::string& section) const;
    // The physical line setup takes the key's value from; 0 when none.
    int keyLine(const std::string& section, const std::string& key) const;

    // A "[name]" of the text with its physical line: whether it stands at
    // the start of that line, and whether it is the one setup reads the
    // section after (the first with its name).
    struct Header {
        std::string name;
        int number;
        bool startsLine;
        bool read;
    };
    std::vector<Header> headers() const;

    // For each line setup can read (IniDocument::readLines()), whether it
    // lies in a section that setup reads: the others are never read.
    std::vector<bool> linesInSections() const;

private:
    ReadLine readLine(std::size_t index) const;

    IniDocument ini;
    std::vector<Line> physical;
};
