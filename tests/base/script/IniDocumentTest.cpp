/*
 * Checks IniDocument, which parses INI text handed whole to its constructor and answers lookups by
 * section and key. Lines end only at CR LF, and a final line without one is dropped. Blank lines
 * are skipped, and a "[name]" header is found anywhere in the text, case-sensitively. A line whose
 * first character is '[' ends a section. The first matching section and the first matching key
 * win, and keys and values keep their spaces.
 */
#include "base/script/IniDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns what getValue leaves in out, dropping its result.
std::string value(const IniDocument& ini, const char* section, const char* key, const char* fallback = "") {
    std::string out;
    ini.getValue(section, key, fallback, out);
    return out;
}

std::vector<std::string> lines(const IniDocument& ini, const char* section) {
    std::vector<std::string> all;
    std::string line;
    // Reads from index 0 until sectionLine fails, then checks that the number read matches
    // sectionLineCount.
    for (int i = 0; ini.sectionLine(section, i, line); ++i) {
        all.push_back(line);
    }
    EXPECT_EQ(static_cast<int>(all.size()), ini.sectionLineCount(section)) << section;
    return all;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(IniDocument, LinesEndAtCrLfOnly) {
    IniDocument crlf("[S]\r\nKey=v\r\n");
    EXPECT_EQ(value(crlf, "S", "Key"), "v");

    IniDocument lfOnly("[S]\nKey=v\n");
    // With no CR LF the whole text is one unterminated line, so nothing in it is read.
    EXPECT_EQ(value(lfOnly, "S", "Key", "default"), "default");
    EXPECT_EQ(lfOnly.sectionLineCount("S"), 0);

    IniDocument crOnly("[S]\rKey=v\r");
    EXPECT_EQ(crOnly.sectionLineCount("S"), 0);
}

TEST(IniDocument, ALastLineWithoutCrLfIsNeverRead) {
    IniDocument ini("[S]\r\nA=1\r\nB=2");
    EXPECT_EQ(value(ini, "S", "A"), "1");
    // B=2 lacks its CR LF, so it is neither a key nor a counted line.
    EXPECT_EQ(value(ini, "S", "B"), "");
    EXPECT_EQ(lines(ini, "S"), (Lines{"A=1"}));

    IniDocument headerOnly("[S]");
    EXPECT_EQ(headerOnly.sectionLineCount("S"), 0);
}

TEST(IniDocument, BlankLinesAreSkippedAndNeverCounted) {
    // Lines of only spaces, tabs, vertical tabs or form feeds count as blank.
    IniDocument ini("[S]\r\n\r\n   \r\n\t\v\f\r\nA=1\r\n  \r\nB=2\r\n");
    EXPECT_EQ(lines(ini, "S"), (Lines{"A=1", "B=2"}));
}

TEST(IniDocument, BracketLinesEndSections) {
    // The indented "[OTHER]" does not end S, but "[not a header" does, because it starts with '['.
    // So S holds three lines and C=3 belongs to no section asked for.
    IniDocument ini("[S]\r\nA=1\r\n  [OTHER]\r\nB=2\r\n[not a header\r\nC=3\r\n[T]\r\nD=4\r\n");
    EXPECT_EQ(lines(ini, "S"), (Lines{"A=1", "  [OTHER]", "B=2"}));
    EXPECT_EQ(value(ini, "S", "B"), "2");
    EXPECT_EQ(value(ini, "S", "C"), "");
    EXPECT_EQ(lines(ini, "T"), (Lines{"D=4"}));
    // "[OTHER]" stands inside S but still opens a section of its own.
    EXPECT_EQ(lines(ini, "OTHER"), (Lines{"B=2"}));
}

TEST(IniDocument, TheFirstSectionAndTheFirstKeyWin) {
    // Only the first [S] is read, so its duplicate Name gives A, and keys under the second [S] are
    // never found.
    IniDocument ini("[S]\r\nName=A\r\nName=B\r\n[S]\r\nName=C\r\nOnly=later\r\n");
    EXPECT_EQ(value(ini, "S", "Name"), "A");
    EXPECT_EQ(value(ini, "S", "Only"), "");
    EXPECT_EQ(ini.sectionLineCount("S"), 2);
}

TEST(IniDocument, HeadersAreFoundAnywhereAndCaseSensitive) {
    // The header is matched inside the value of the first line, so A=1 belongs to S. The
    // lower-case [s] is a separate section.
    IniDocument ini("x=[S] in a value\r\nA=1\r\n[s]\r\nB=2\r\n");
    EXPECT_EQ(value(ini, "S", "A"), "1");
    EXPECT_EQ(value(ini, "s", "B"), "2");
    EXPECT_EQ(value(ini, "s", "A"), "");
    EXPECT_EQ(ini.sectionLineCount("MISSING"), 0);
}

TEST(IniDocument, NamesWithBracketsAreSearchedToo) {
    // The search looks for the name wrapped in brackets anywhere in the text; each of the four
    // names matches somewhere inside "[[A]]".
    IniDocument ini("[[A]]\r\nK=v\r\n");
    for (const char* name : {"[A]", "A", "A]", "[A"}) {
        EXPECT_EQ(value(ini, name, "K"), "v") << name;
    }
    EXPECT_EQ(ini.sectionLineCount("[B]"), 0);
}

TEST(IniDocument, KeysAndValuesAreNotTrimmed) {
    // "ProductName = Foo" stores the key "ProductName " with value " Foo". A line without '=' is
    // never a key, and "=nameless" gives the empty key.
    IniDocument ini("[S]\r\nProductName = Foo\r\nName=Foo \r\nKey=a=b\r\nQuoted=\"q\"\r\nEmpty=\r\n"
                    ";Comment=c\r\nno equals sign\r\n=nameless\r\nLone=a\rb\r\n");
    EXPECT_EQ(value(ini, "S", "ProductName"), "");
    EXPECT_EQ(value(ini, "S", "ProductName "), " Foo");
    EXPECT_EQ(value(ini, "S", "Name"), "Foo ");
    EXPECT_EQ(value(ini, "S", "Key"), "a=b");
    EXPECT_EQ(value(ini, "S", "Quoted"), "\"q\"");
    EXPECT_EQ(value(ini, "S", ";Comment"), "c");
    EXPECT_EQ(value(ini, "S", ""), "nameless");
    EXPECT_EQ(value(ini, "S", "Lone"), "a\rb"); // a lone CR stays part of the line
}

TEST(IniDocument, GetValueTellsWhetherTheValueIsEmpty) {
    // getValue returns whether out ends non-empty. A present but empty value beats the fallback,
    // and a missing key takes the fallback.
    IniDocument ini("[S]\r\nEmpty=\r\nSet=x\r\n");
    std::string out = "old";
    EXPECT_FALSE(ini.getValue("S", "Empty", "fallback", out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(ini.getValue("S", "Missing", "", out));
    EXPECT_TRUE(ini.getValue("S", "Missing", "fallback", out));
    EXPECT_EQ(out, "fallback");
    EXPECT_TRUE(ini.getValue("S", "Set", "", out));
    EXPECT_EQ(out, "x");
}

TEST(IniDocument, BooleansAcceptYesTrueOrALeading1) {
    // A value is true if it is yes or true in any case, or if it starts with 1; anything else is
    // false, including "yes " with its space. An empty or missing value gives the fallback.
    const struct {
        const char* value;
        bool fallback;
        bool result;
    } cases[] = {
        {"yes", false, true}, {"YES", false, true}, {"True", false, true}, {"1", false, true},
        {"10", false, true},  {"Y", false, false},  {"no", true, false},   {"yes ", false, false},
        {"0", true, false},   {"", true, true},     {"", false, false},
    };
    for (const auto& c : cases) {
        IniDocument ini(std::string("[S]\r\nFlag=") + c.value + "\r\n");
        EXPECT_EQ(ini.getBool("S", "Flag", c.fallback), c.result) << '"' << c.value << '"';
    }
    IniDocument empty("");
    EXPECT_TRUE(empty.getBool("S", "Flag", true));
}

TEST(IniDocument, SectionLineOutOfRangeGivesTheEmptyText) {
    // An index past the end, a negative index or a missing section returns false and leaves line
    // empty.
    IniDocument ini("[S]\r\nA=1\r\n");
    std::string line = "old";
    EXPECT_FALSE(ini.sectionLine("S", 1, line));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(ini.sectionLine("S", -1, line));
    EXPECT_FALSE(ini.sectionLine("MISSING", 0, line));
}
