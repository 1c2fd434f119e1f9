/*
 * Indexes a text in the setup-script grammar once, at construction, and answers every lookup from
 * that index. indexLines records the offset and length of every non-blank line ended by CR LF, and
 * for each line the index of the next header line. indexHeaders must run after it, because
 * sectionAfter reads both of those vectors. findSection and findKey underlie getValue, getBool,
 * sectionLineCount and sectionLine, which only read the index and the text.
 */
#include "base/script/IniDocument.h"

#include "base/text/TextCodePage.h"
#include "base/text/Utf8.h"

#include <algorithm>
#include <string_view>

namespace {

// An empty range counts as blank too, so only lines that hold some other character are indexed.
bool isBlank(const std::string& text, std::string::size_type begin, std::string::size_type end) {
    for (std::string::size_type i = begin; i < end; ++i) {
        char c = text[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') {
            return false;
        }
    }
    return true;
}

// Folds only ASCII capitals in text and compares them against a lowercase word. The lengths must
// match, so "yess" fails.
bool equalsIgnoringCase(const std::string& text, const char* word) {
    std::string::size_type i = 0;
    for (; word[i]; ++i) {
        if (i >= text.size()) {
            return false;
        }
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return i == text.size();
}

} // namespace

IniDocument::IniDocument(std::string text) : content(std::move(text)) {
    indexLines();
    indexHeaders();
}

void IniDocument::indexLines() {
    // A UTF-8 byte-order mark says how the text is written; it belongs to
    // no line, so the first section's header is read as it stands.
    std::string::size_type begin = utf8::startsWithMark(content) ? 3 : 0;
    for (;;) {
        std::string::size_type end = content.find("\r\n", begin);
        if (end == std::string::npos) {
            break; // an unterminated last line is never read
        }
        if (!isBlank(content, begin, end)) {
            lines.push_back({begin, end - begin});
        }
        begin = end + 2;
    }

    // sectionEnds has one more slot than lines, holding lines.size(), so sectionEnds[first] is
    // valid even when a header ends the text. It is filled backwards: a "[" line ends at itself,
    // and any other line copies the entry after it. Example: the lines [a], x, [b], y give 0, 2,
    // 2, 4, 4.
    sectionEnds.assign(lines.size() + 1, lines.size());
    for (std::size_t i = lines.size(); i-- > 0;) {
        sectionEnds[i] = content[lines[i].begin] == '[' ? i : sectionEnds[i + 1];
    }
}

// The last "[" before a "]" on the same line opens the name, so "[a[b]" gives "b". A line break or
// a "]" clears the open bracket.
std::vector<IniDocument::HeaderMark> IniDocument::headerMarks(const std::string& text) {
    std::vector<HeaderMark> marks;
    std::string::size_type open = std::string::npos;
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '[') {
            open = i;
        } else if (c == '\r' || c == '\n') {
            open = std::string::npos;
        } else if (c == ']') {
            if (open != std::string::npos) {
                marks.push_back({text.substr(open + 1, i - open - 1), open});
            }
            open = std::string::npos;
        }
    }
    return marks;
}

void IniDocument::indexHeaders() {
    // Every "[name]" whose name holds no bracket and no line break is indexed
    // at its first occurrence; other names are searched for when asked.
    for (HeaderMark& mark : headerMarks(content)) {
        Section section = sectionAfter(mark.offset);
        // emplace leaves an existing entry in place, so a name keeps the section of its first
        // header.
        headers.emplace(std::move(mark.name), section);
    }
}

// upper_bound returns the first line that begins after the "[", which is the line after the
// header's own line. sectionEnds of that line is the next header line, which ends the section. A
// header in the unterminated tail gives first = lines.size() and an empty section.
IniDocument::Section IniDocument::sectionAfter(std::string::size_type headerOffset) const {
    // The header's own line is the last one that begins at or before it.
    auto next = std::upper_bound(lines.begin(), lines.end(), headerOffset,
                                 [](std::string::size_type offset, const Line& line) { return offset < line.begin; });
    std::size_t first = static_cast<std::size_t>(next - lines.begin());
    return {first, sectionEnds[first], headerOffset};
}

bool IniDocument::findSection(const std::string& name, Section& section) const {
    // Names with brackets or line breaks are kept out of the index, so the text is searched for
    // the literal "[name]" on every call.
    if (name.find_first_of("[]\r\n") != std::string::npos) {
        std::string::size_type at = content.find("[" + name + "]");
        if (at == std::string::npos) {
            return false;
        }
        section = sectionAfter(at);
        return true;
    }
    auto found = headers.find(name);
    if (found == headers.end()) {
        return false;
    }
    section = found->second;
    return true;
}

std::string IniDocument::lineText(std::size_t index) const {
    return content.substr(lines[index].begin, lines[index].length);
}

bool IniDocument::findKey(const std::string& section, const std::string& key, std::size_t& lineIndex) const {
    Section found;
    if (!findSection(section, found)) {
        return false;
    }
    for (std::size_t i = found.first; i < found.end; ++i) {
        const Line& line = lines[i];
        std::string_view text(content.data() + line.begin, line.length);
        std::string_view::size_type equals = text.find('=');
        // The comparison is exact and untrimmed, so "Key =v" does not match the key "Key".
        if (equals != std::string_view::npos && text.substr(0, equals) == key) {
            lineIndex = i;
            return true;
        }
    }
    return false;
}

bool IniDocument::getValue(const std::string& section, const std::string& key, const std::string& fallback,
                           std::string& value) const {
    value = fallback;
    std::size_t index = 0;
    if (findKey(section, key, index)) {
        const Line& line = lines[index];
        std::string_view text(content.data() + line.begin, line.length);
        // The value is everything after the first "=", spaces included. A key written with an
        // empty value replaces the fallback with "" and returns false.
        value = std::string(text.substr(text.find('=') + 1));
    }
    return !value.empty();
}

bool IniDocument::getBool(const std::string& section, const std::string& key, bool fallback) const {
    std::string value;
    if (!getValue(section, key, "", value)) {
        return fallback;
    }
    // value[0] exists because getValue returns true only for a non-empty value. "10" and "1abc"
    // both read as true.
    return equalsIgnoringCase(value, "yes") || equalsIgnoringCase(value, "true") || value[0] == '1';
}

int IniDocument::sectionLineCount(const std::string& section) const {
    Section found;
    return findSection(section, found) ? static_cast<int>(found.end - found.first) : 0;
}

bool IniDocument::sectionLine(const std::string& section, int index, std::string& line) const {
    line.clear();
    Section found;
    // The index is checked against the section's line count before it is added to found.first, so
    // a negative index or one past the end gives false.
    if (index < 0 || !findSection(section, found) || static_cast<std::size_t>(index) >= found.end - found.first) {
        return false;
    }
    line = lineText(found.first + static_cast<std::size_t>(index));
    return true;
}
