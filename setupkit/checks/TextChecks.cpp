/*
 * Checks a file's raw bytes for what setup would misread before any key is parsed: line ends other
 * than CR LF, UTF-16 text, a UTF-8 byte-order mark, UTF-8 text in a single-byte code page, and
 * bytes the expected code page leaves undefined. checkLineEnds and checkShownText both tally line
 * ends over IniLines with countLineEnds. checkEncoding scans the bytes of lines.text() with the
 * small UTF-8 helpers and places each finding on a line through lineNumberAt. checkShownText
 * builds its own IniLines from the bytes and runs checkEncoding on them before its own tests.
 * Every check only adds errors or warnings to the caller's Findings.
 */
#include "setupkit/checks/TextChecks.h"

#include "setupkit/checks/CodePages.h"

#include "base/text/TextCodePage.h"
#include "base/text/Utf8.h"

#include <cstdio>

namespace {

// Shared hint of every line-end finding here, both for setup's own files and for shown text.
const char* const kSaveWithCrLf = "save the file with CR LF (Windows) line ends";

// Tallies of each kind of line end in one file; the first-line fields let a finding point at the
// first offender and give the rest as a count.
struct LineEndCount {
    int crLf = 0;
    int lf = 0;
    int cr = 0;
    int firstLf = 0; // the line number of the first, 0 when none
    int firstCr = 0;
};

// A line with no end counts in none of the tallies.
LineEndCount countLineEnds(const IniLines& lines) {
    LineEndCount count;
    for (const IniLines::Line& line : lines.lines()) {
        switch (line.end) {
        case IniLines::LineEnd::CrLf:
            ++count.crLf;
            break;
        case IniLines::LineEnd::Lf:
            count.firstLf = count.lf++ == 0 ? line.number : count.firstLf;
            break;
        case IniLines::LineEnd::Cr:
            count.firstCr = count.cr++ == 0 ? line.number : count.firstCr;
            break;
        case IniLines::LineEnd::None:
            break;
        }
    }
    return count;
}

// True for an empty text too, and for text made only of spaces, tabs, vertical tabs and form
// feeds.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\v\f") == std::string::npos;
}

// The tail of a finding that names one line for many: 0 gives nothing, 1 gives " (and 1 more
// line)", 3 gives " (and 3 more lines)".
std::string moreLike(int others) {
    return others == 0 ? "" : others == 1 ? " (and 1 more line)" : " (and " + std::to_string(others) + " more lines)";
}

// The lines an editor shows against the lines setup reads, which end at CR
// LF only; text after the last CR LF is no line to setup.
std::string lineCounts(const IniLines& lines, const LineEndCount& count) {
    // E.g. 4 CR LF ends among 6 lines gives "reading 4 lines where an editor shows 6".
    return "reading " + std::to_string(count.crLf) + (count.crLf == 1 ? " line" : " lines") +
           " where an editor shows " + std::to_string(lines.lines().size());
}

std::string byteText(unsigned char byte) {
    char text[8];
    // Two upper-case hex digits after 0x, e.g. 233 gives 0xE9; the buffer holds those four
    // characters and the NUL.
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

bool isContinuation(unsigned char byte) {
    // A UTF-8 continuation byte has 10 as its top two bits, the range 0x80 to 0xBF.
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at `at`, 0 when there is none.
std::size_t utf8Sequence(const std::string& text, std::size_t at) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    // Lead bytes as the UTF-8 standard allows them: 0xC0 and 0xC1 only start overlong forms and
    // bytes above 0xF4 code past U+10FFFF, so these, and a continuation byte met as a lead, start
    // no sequence.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // A sequence cut off by the end of the text is no sequence.
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) {
            return 0;
        }
    }
    return length;
}

// The offset of the first character of more than one byte when the text
// past `from` is UTF-8 with at least one; npos otherwise.
std::string::size_type firstUtf8Character(const std::string& text, std::size_t from) {
    std::string::size_type first = std::string::npos;
    for (std::size_t i = from; i < text.size(); ++i) {
        // ASCII bytes read the same as UTF-8 and are passed over.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            continue;
        }
        std::size_t length = utf8Sequence(text, i);
        if (length == 0) {
            // One high byte that is not UTF-8 means the text is in some other code page, so no
            // UTF-8 finding is made, even when a valid sequence came before it.
            return std::string::npos;
        }
        if (first == std::string::npos) {
            first = i;
        }
        // Skips the continuation bytes; the loop's ++i then moves past the last of them.
        i += length - 1;
    }
    return first;
}

// The offset of the first byte past `from` that starts no UTF-8 character;
// npos when the text is UTF-8 throughout.
std::string::size_type firstNonUtf8Byte(const std::string& text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            continue;
        }
        std::size_t length = utf8Sequence(text, i);
        if (length == 0) {
            // A stray continuation byte also lands here, since it is no lead byte.
            return i;
        }
        i += length - 1;
    }
    return std::string::npos;
}

// The hint for saving again: the named code page when the language's is known, else a general
// wording.
std::string saveIn(std::optional<int> codePage) {
    return codePage ? "save the file in " + codePageName(*codePage) : "save the file in the code page of its language";
}

bool isUtf16(const std::string& text) {
    // Only a byte-order mark, FF FE for little-endian or FE FF for big-endian, marks a file as
    // UTF-16 here.
    return text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
}

} // namespace

void checkLineEnds(const std::string& file, const IniLines& lines, Findings& findings) {
    if (isUtf16(lines.text())) {
        return; // its line ends are two bytes each, and the encoding has its finding
    }
    const LineEndCount count = countLineEnds(lines);
    if (count.crLf == 0 && (count.lf > 0 || count.cr > 0)) {
        findings.error(file, 1,
                       std::string("the lines end with ") + (count.lf > 0 ? "LF" : "CR") +
                           " alone: setup ends lines only at CR LF, so it finds no line in this file",
                       kSaveWithCrLf);
        return;
    }
    // Mixed ends get one finding per kind, placed at its first line, with the count of the others
    // and setup's line count against the editor's.
    if (count.lf > 0) {
        findings.error(file, count.firstLf,
                       "this line ends with LF alone" + moreLike(count.lf - 1) +
                           ": setup ends lines only at CR LF and joins it with the next, " + lineCounts(lines, count),
                       kSaveWithCrLf);
    }
    if (count.cr > 0) {
        findings.error(file, count.firstCr,
                       "this line ends with a CR alone" + moreLike(count.cr - 1) +
                           ": setup ends lines only at CR LF and joins it with the next, " + lineCounts(lines, count),
                       kSaveWithCrLf);
    }
    if (!lines.lines().empty()) {
        const IniLines::Line& last = lines.lines().back();
        // A last line without an end is flagged only when it has text and at least one CR LF came
        // before; a file with no CR LF was reported above, and a blank tail loses nothing.
        if (last.end == IniLines::LineEnd::None && count.crLf > 0 && !isBlank(lines.lineText(last))) {
            findings.error(file, last.number, "the last line has no CR LF at its end: setup never reads it",
                           "end the line with CR LF");
        }
    }
}

// Each path returns after its finding, so a file gets at most one encoding error, plus the
// byte-order-mark warning when one is present.
void checkEncoding(const std::string& file, const IniLines& lines, std::optional<int> codePage, Findings& findings) {
    const std::string& text = lines.text();
    if (isUtf16(text)) {
        findings.error(file, 1, "the file is UTF-16 text: setup reads one byte a character and finds none of its lines",
                       saveIn(codePage));
        return;
    }
    // UTF-8 texts are what a language in UTF-8 shows; a byte of another
    // code page among them is not.
    if (codePage && *codePage == static_cast<int>(codepage::kUtf8)) {
        // In a UTF-8 language the mark's three bytes are valid and just skipped; the first byte
        // that starts no sequence is reported.
        std::string::size_type wrong = firstNonUtf8Byte(text, utf8::startsWithMark(text) ? 3 : 0);
        if (wrong != std::string::npos) {
            findings.error(file, lines.lineNumberAt(wrong),
                           "byte " + byteText(static_cast<unsigned char>(text[wrong])) +
                               " starts no UTF-8 character: setup shows something else in its place",
                           "the file may be in another code page; " + saveIn(codePage));
        }
        return;
    }
    // From here the language's code page is not UTF-8, or it is unknown.
    std::size_t from = 0;
    if (utf8::startsWithMark(text)) {
        findings.warning(file, 1,
                         "the file starts with a UTF-8 byte-order mark, but setup shows its texts in " +
                             (codePage ? codePageName(*codePage) : std::string("the system's code page")) +
                             ", not as UTF-8",
                         saveIn(codePage) + ", without a byte-order mark");
        // The mark is reported once, so the scans below start past its three bytes.
        from = 3;
    }
    // Double-byte code pages skip the UTF-8 test, which runs only for single-byte or unknown code
    // pages.
    if (!codePage || !isDoubleByteCodePage(*codePage)) {
        std::string::size_type utf8 = firstUtf8Character(text, from);
        if (utf8 != std::string::npos) {
            findings.error(file, lines.lineNumberAt(utf8),
                           "this line holds UTF-8 text: setup shows each of its bytes as a character of " +
                               (codePage ? codePageName(*codePage) : std::string("the system's code page")),
                           saveIn(codePage));
            // Returns so that the same high bytes are not reported a second time by the code-page
            // test.
            return;
        }
    }
    // Without a known code page there is no table to test the bytes against.
    if (!codePage) {
        return;
    }
    // Reports only the first byte definesByte rejects; ASCII bytes go through the same test.
    for (std::size_t i = from; i < text.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (!definesByte(*codePage, byte)) {
            findings.error(file, lines.lineNumberAt(i),
                           "byte " + byteText(byte) + " is no character of " + codePageName(*codePage) +
                               ": setup shows something else in its place",
                           "the file may be in another code page; " + saveIn(codePage));
            return;
        }
    }
}

// Unlike checkLineEnds, line ends here give one warning for LF and CR together, LF taking
// precedence, and a last line without CR LF is not reported.
void checkShownText(const std::string& file, const std::string& bytes, std::optional<int> codePage,
                    Findings& findings) {
    IniLines lines(bytes);
    checkEncoding(file, lines, codePage, findings);
    std::string::size_type nul = bytes.find('\0');
    // UTF-16 holds a NUL byte beside each ASCII character, so NUL is sought only in other text;
    // the UTF-16 finding comes from checkEncoding.
    if (nul != std::string::npos && !isUtf16(bytes)) {
        findings.error(file, lines.lineNumberAt(nul),
                       "this line holds a NUL byte: the page shows the text only up to it");
    }
    const LineEndCount count = countLineEnds(lines);
    if (count.lf > 0 || count.cr > 0) {
        findings.warning(file, count.lf > 0 ? count.firstLf : count.firstCr,
                         std::string("this line ends with ") + (count.lf > 0 ? "LF" : "a CR") +
                             " alone: the page's text box breaks lines only at CR LF and shows it as one with the next",
                         kSaveWithCrLf);
    }
}
