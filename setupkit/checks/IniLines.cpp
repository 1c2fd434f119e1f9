/*
 * Maps a setup file's text onto the physical lines an editor shows. The constructor splits the
 * text once, at every CR LF, lone CR or lone LF, into the physical vector in text order, and
 * nothing changes it afterwards. Every other method turns a byte offset from the IniDocument into
 * a physical line number through lineNumberAt. Such offsets are a read line's start, a section's
 * header or a header mark. That binary search relies on physical being sorted by begin.
 */
#include "setupkit/checks/IniLines.h"

#include "base/text/TextCodePage.h"
#include "base/text/Utf8.h"

#include <algorithm>
#include <set>

IniLines::IniLines(std::string content) : ini(std::move(content)) {
    const std::string& all = ini.text();
    std::string::size_type begin = 0;
    int number = 1;
    for (std::string::size_type i = 0; i < all.size(); ++i) {
        LineEnd end;
        std::string::size_type next = i + 1;
        if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n') {
            end = LineEnd::CrLf;
            next = i + 2;
        } else if (all[i] == '\r') {
            end = LineEnd::Cr;
        } else if (all[i] == '\n') {
            end = LineEnd::Lf;
        } else {
            continue;
        }
        physical.push_back({number++, begin, i - begin, end});
        begin = next;
        // Skips the LF of a CR LF pair; the loop's ++i then lands on next.
        i = next - 1;
    }
    // Text after the last line end becomes a final line with no end. A text that ends in a line
    // end gets no empty extra line, and an empty text has no lines at all.
    if (begin < all.size()) {
        physical.push_back({number, begin, all.size() - begin, LineEnd::None});
    }
}

// upper_bound finds the first line that begins after offset, and the line before it holds the
// offset, so a line-end byte counts to the line it ends. With no lines the result is 0.
int IniLines::lineNumberAt(std::string::size_type offset) const {
    auto after = std::upper_bound(physical.begin(), physical.end(), offset,
                                  [](std::string::size_type at, const Line& line) { return at < line.begin; });
    if (after == physical.begin()) {
        return physical.empty() ? 0 : 1;
    }
    return std::prev(after)->number;
}

// index must lie within IniDocument::readLines(). The number is the physical line the read line
// starts on, and the text spans the whole read line, including any lone CR or LF inside it.
IniLines::ReadLine IniLines::readLine(std::size_t index) const {
    const IniDocument::Line& line = ini.readLines()[index];
    return {index, lineNumberAt(line.begin), text().substr(line.begin, line.length)};
}

std::vector<IniLines::ReadLine> IniLines::readLines() const {
    std::vector<ReadLine> all;
    for (std::size_t i = 0; i < ini.readLines().size(); ++i) {
        all.push_back(readLine(i));
    }
    return all;
}

// found.first to found.end is a half-open range of read-line indices.
std::vector<IniLines::ReadLine> IniLines::sectionLines(const std::string& section) const {
    std::vector<ReadLine> lines;
    IniDocument::Section found;
    if (ini.findSection(section, found)) {
        for (std::size_t i = found.first; i < found.end; ++i) {
            lines.push_back(readLine(i));
        }
    }
    return lines;
}

int IniLines::headerLine(const std::string& section) const {
    IniDocument::Section found;
    return ini.findSection(section, found) ? lineNumberAt(found.header) : 0;
}

int IniLines::keyLine(const std::string& section, const std::string& key) const {
    std::size_t index = 0;
    // findKey sets index to the read line that setup takes the value from.
    return ini.findKey(section, key, index) ? lineNumberAt(ini.readLines()[index].begin) : 0;
}

std::vector<IniLines::Header> IniLines::headers() const {
    std::vector<Header> all;
    std::set<std::string> seen;
    for (const IniDocument::HeaderMark& mark : IniDocument::headerMarks(text())) {
        // read is true only for the first mark of each name that headerMarks yields; later marks
        // with that name get false.
        int number = lineNumberAt(mark.offset);
        // The first line's text starts after a byte-order mark, as setup reads it.
        std::string::size_type lineStart = number > 0 ? physical[static_cast<std::size_t>(number - 1)].begin : 0;
        if (number == 1 && utf8::startsWithMark(text())) {
            lineStart = 3;
        }
        bool startsLine = number > 0 && lineStart == mark.offset;
        all.push_back({mark.name, number, startsLine, seen.insert(mark.name).second});
    }
    return all;
}

std::vector<bool> IniLines::linesInSections() const {
    std::vector<bool> inSection(ini.readLines().size(), false);
    // Marks every read line inside the range findSection gives for each header name. A name with
    // several marks yields the same range each time, which only repeats the fill.
    for (const IniDocument::HeaderMark& mark : IniDocument::headerMarks(text())) {
        IniDocument::Section section;
        if (ini.findSection(mark.name, section)) {
            std::fill(inSection.begin() + static_cast<std::ptrdiff_t>(section.first),
                      inSection.begin() + static_cast<std::ptrdiff_t>(section.end), true);
        }
    }
    return inSection;
}
