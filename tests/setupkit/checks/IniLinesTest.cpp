/*
 * Tests IniLines, which splits a text into physical lines as an editor shows them and also into
 * the lines setup reads, where only CR LF ends a line. The shown helper turns each physical line
 * into its number, text and end, so a whole file compares in one EXPECT_EQ. The tests cover line
 * ends, where a line setup reads starts, which header and key line is pointed at when sections or
 * keys repeat, and which lines lie outside every read section. They also check that section lines
 * agree with IniDocument for every text in kOddTexts.
 */
#include "setupkit/checks/IniLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using End = IniLines::LineEnd;

// A physical line as the tests compare it: its 1-based number, its text without the end, and the
// end that closed it.
struct Shown {
    int number;
    std::string text;
    End end;

    bool operator==(const Shown& other) const {
        return number == other.number && text == other.text && end == other.end;
    }
};

// Lets gtest print a failed comparison as number, quoted text and the end as an int.
std::ostream& operator<<(std::ostream& out, const Shown& line) {
    return out << line.number << ":\"" << line.text << "\"/" << static_cast<int>(line.end);
}

std::vector<Shown> shown(const IniLines& file) {
    std::vector<Shown> all;
    for (const IniLines::Line& line : file.lines()) {
        all.push_back({line.number, file.lineText(line), line.end});
    }
    return all;
}

// Texts whose lines, sections and keys setup finds in odd places.
const char* const kOddTexts[] = {
    "[S]\r\nA=1\r\nA=2\r\n[S]\r\nA=3\r\nB=4\r\n",
    "x=[S] in a value\r\nA=1\r\n[S]\r\nA=2\r\n",
    "[S]\nA=1\nB=2\r\nC=3\r\n",
    "[S]\r\nA=1\rB=2\r\nC=3",
    "\r\n\r\n  \r\n[S]\r\n\r\nA=1\r\n  [T]\r\nB=2\r\n[not a header\r\nC=3\r\n[T]\r\nD=4\r\n",
    "[[A]]\r\nK=v\r\n[A]\r\nK=w\r\n",
    "A=0\r\n[S]",
    "",
};

} // namespace

TEST(IniLines, PhysicalLinesKeepTheirEnds) {
    // Every end kind appears: CR LF, lone LF, lone CR, and none on the last line. The empty fifth
    // line still counts as a line.
    IniLines file("[S]\r\nA=1\nB=2\rC=3\r\n\r\nlast");
    EXPECT_EQ(shown(file), (std::vector<Shown>{{1, "[S]", End::CrLf},
                                               {2, "A=1", End::Lf},
                                               {3, "B=2", End::Cr},
                                               {4, "C=3", End::CrLf},
                                               {5, "", End::CrLf},
                                               {6, "last", End::None}}));
    // A final end makes no empty line after it, and an empty text has no lines at all.
    EXPECT_EQ(IniLines("a\r\n").lines().size(), 1u);
    EXPECT_TRUE(IniLines("").lines().empty());
    // A CR at the very end has no LF to pair with.
    EXPECT_EQ(shown(IniLines("a\r")), (std::vector<Shown>{{1, "a", End::Cr}}));
}

TEST(IniLines, ALineSetupReadsStartsWhereTheEditorShowsIt) {
    IniLines file("[S]\nA=1\nB=2\r\nC=3\r\n");
    std::vector<IniLines::ReadLine> lines = file.sectionLines("S");
    // LF ends no line for setup: the header and the first two keys are one line.
    EXPECT_TRUE(lines.size() == 1 && lines[0].number == 4 && lines[0].text == "C=3");
    EXPECT_EQ(file.headerLine("S"), 1);
    EXPECT_EQ(file.keyLine("S", "C"), 4);
    // A lies inside the one read line that begins with the header, so no read line starts with A
    // and keyLine gives 0.
    EXPECT_EQ(file.keyLine("S", "A"), 0);
    EXPECT_EQ(file.readLines().front().text, "[S]\nA=1\nB=2");
}

TEST(IniLines, TheFirstSectionAndTheFirstKeyAreTheOnesPointedAt) {
    // Expected header and key line numbers for each text, with 0 meaning not found. B, which only
    // the second [S] holds, gives 0. A key written "A " is not A. A last line without CR LF holds
    // no key. An indented header, or one inside a value, still counts as the first.
    const struct {
        const char* text;
        const char* section;
        const char* key;
        int header;
        int line;
    } cases[] = {
        {"[S]\r\nA=1\r\nA=2\r\n[S]\r\nA=3\r\nB=4\r\n", "S", "A", 1, 2},
        {"[S]\r\nA=1\r\nA=2\r\n[S]\r\nA=3\r\nB=4\r\n", "S", "B", 1, 0},
        {"x=[S] in a value\r\nA=1\r\n[S]\r\nA=2\r\n", "S", "A", 1, 2},
        {"[S]\r\n\r\n\r\nA =1\r\nA=2\r\n", "S", "A", 1, 5},
        {"  [T]\r\nB=1\r\n[S]\r\n", "T", "B", 1, 2},
        {"[[A]]\r\nK=v\r\n", "[A]", "K", 1, 2},
        {"[S]\r\nA=1", "S", "A", 1, 0},
        {"", "S", "A", 0, 0},
    };
    for (const auto& c : cases) {
        IniLines file(c.text);
        EXPECT_EQ(file.headerLine(c.section), c.header) << c.text;
        EXPECT_EQ(file.keyLine(c.section, c.key), c.line) << c.text;
    }
}

TEST(IniLines, EveryHeaderIsListedAndOnlyTheFirstIsRead) {
    // Five headers are listed. [T] inside a value and the indented [U] have startsLine false, and
    // the repeats of S and T are listed but not read.
    IniLines file("[S]\r\nx=[T] here\r\n[S]\r\n [U]\r\n[T]\r\n");
    std::vector<IniLines::Header> headers = file.headers();
    ASSERT_EQ(headers.size(), 5u);
    const struct {
        const char* name;
        int number;
        bool startsLine;
        bool read;
    } expected[] = {
        {"S", 1, true, true},  {"T", 2, false, true}, {"S", 3, true, false},
        {"U", 4, false, true}, {"T", 5, true, false},
    };
    for (std::size_t i = 0; i < headers.size(); ++i) {
        EXPECT_EQ(headers[i].name, expected[i].name) << i;
        EXPECT_EQ(headers[i].number, expected[i].number) << i;
        EXPECT_EQ(headers[i].startsLine, expected[i].startsLine) << i;
        EXPECT_EQ(headers[i].read, expected[i].read) << i;
    }
}

TEST(IniLines, LinesOutsideEveryReadSectionAreNeverRead) {
    // Header lines count as outside. So does everything from the unclosed bracket line to the next
    // read header, and the whole second [S] block. That leaves only A=1 and D=4 inside.
    IniLines file("before\r\n[S]\r\nA=1\r\n[not a header\r\nB=2\r\n[S]\r\nC=3\r\n[T]\r\nD=4\r\n");
    std::vector<std::string> outside;
    std::vector<bool> inSections = file.linesInSections();
    for (const IniLines::ReadLine& line : file.readLines()) {
        if (!inSections[line.index]) {
            outside.push_back(line.text);
        }
    }
    EXPECT_EQ(outside, (std::vector<std::string>{"before", "[S]", "[not a header", "B=2", "[S]", "C=3", "[T]"}));
}

// For every listed header, read or not, sectionLines must give the same count and texts as
// IniDocument. For each key, the line keyLine points at must begin with key=value as getValue
// returns it.
TEST(IniLines, AgreesWithTheDocumentSetupReads) {
    for (const char* text : kOddTexts) {
        IniLines file(text);
        const IniDocument& ini = file.document();
        for (const IniLines::Header& header : file.headers()) {
            std::vector<IniLines::ReadLine> lines = file.sectionLines(header.name);
            ASSERT_EQ(static_cast<int>(lines.size()), ini.sectionLineCount(header.name)) << text;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                std::string line;
                ini.sectionLine(header.name, static_cast<int>(i), line);
                EXPECT_EQ(lines[i].text, line) << text;
                // The key of each line is found on the line of its first occurrence.
                std::string::size_type equals = line.find('=');
                if (equals == std::string::npos) {
                    continue;
                }
                std::string key = line.substr(0, equals), value;
                ini.getValue(header.name, key, "", value);
                int keyLine = file.keyLine(header.name, key);
                // keyLine is 1-based, so the physical line sits at keyLine - 1. Its begin is an
                // offset into the original text.
                const IniLines::Line& shownLine = file.lines()[static_cast<std::size_t>(keyLine - 1)];
                EXPECT_EQ(std::string(text).substr(shownLine.begin, key.size() + 1 + value.size()), key + "=" + value)
                    << text << " key " << key;
            }
        }
    }
}
