/*
 * Checks VariableStore: how %name% references are scanned and replaced, that values are kept as
 * set and expanded again on each read, that self-reference and runaway nesting come to an end, and
 * how values read as switches, 32-bit numbers and font descriptions. It also checks the list,
 * comma-escape and number-reading helpers. The expand helper builds a fresh store for each case,
 * so cases share no names. fillChain builds a value whose full reading doubles its work at each
 * level, and onlyReferences checks that what a bound stops is left as written references.
 */
#include "base/script/VariableStore.h"
#include "base/script/FontDescription.h"
#include "base/text/CommaEscapes.h"
#include "base/text/ListItems.h"
#include "base/text/Numbers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// Sets each pair in order before expanding. Because values are expanded on read, a value may refer
// to a name set after it, as the Outer and Inner case needs.
std::string expand(const Variables& variables, std::string text) {
    VariableStore store;
    for (const auto& [name, value] : variables) {
        store.setVariable(name, value);
    }
    store.expandVariables(text);
    return text;
}

// Values to read from "top" down: first `singles` that each refer once to the
// next, then `depth` that each refer twice to the next, and an empty one last.
// Reading it takes 2^depth substitutions while the result stays empty. Names
// are padded to make each lookup cost more.
struct Chain {
    int singles;
    int depth;
    std::string::size_type namePadding;
};

// For Chain{1, 2, 0} this sets top to %1%, 1 to %2%%2%, 2 to %3%%3% and 3 to empty. Reading top
// then substitutes 1 + 2 + 4 times and gives an empty string.
void fillChain(VariableStore& store, const Chain& chain) {
    auto nameOf = [&](int level) {
        return level == 0 ? std::string("top") : std::string(chain.namePadding, 'N') + std::to_string(level);
    };
    // The level at last gets no reference, which ends the chain; a chain of zero levels makes top
    // itself empty.
    int last = chain.singles + chain.depth;
    for (int level = 0; level < last; ++level) {
        std::string below = "%" + nameOf(level + 1) + "%";
        store.setVariable(nameOf(level), level < chain.singles ? below : below + below);
    }
    store.setVariable(nameOf(last), "");
}

// True when the text is nothing but whole references with non-empty names placed back to back, and
// also for empty text: %a%%b% passes, while %%, x%a% or an unclosed %a fail.
bool onlyReferences(const std::string& text) {
    std::string::size_type at = 0;
    while (at < text.size()) {
        // The search starts past the opening percent, so that percent cannot close itself; a close
        // right after it means an empty name, which is refused.
        std::string::size_type close = text.find('%', at + 1);
        if (text[at] != '%' || close == std::string::npos || close == at + 1) {
            return false;
        }
        at = close + 1;
    }
    return true;
}

} // namespace

// A lone percent, an unknown name and a differently cased name stay as written. After an unknown
// %x%, the scan goes on from its closing percent, so %x%A% still finds %A%. A substituted value is
// scanned again together with the text after it, so a value of % joined to B% gives %B%, which
// stays because B is unknown.
TEST(VariableExpansion, FollowsTheScanRules) {
    const struct {
        Variables variables;
        const char* text;
        const char* expanded;
    } cases[] = {
        {{{"AppDir", "C:\\App"}}, "%AppDir%\\bin", "C:\\App\\bin"},
        {{{"Outer", "%Inner%!"}, {"Inner", "x"}}, "%Outer%", "x!"},
        {{}, "100% sure", "100% sure"},
        {{{"AppDir", "C:\\App"}}, "50% of %AppDir%", "50% of C:\\App"},
        {{{"AppDir", "C:\\App"}}, "%appdir%", "%appdir%"},
        {{}, "%Unknown%", "%Unknown%"},
        {{}, "%%", "%%"},
        {{{"A", "1"}, {"B", "2"}}, "%A%%B%", "12"},
        {{{"A", "1"}}, "%x%A%", "%x1"},
        {{{"a b", "spaced"}}, "[%a b%]", "[spaced]"},
        // A value may form a reference together with the text after it.
        {{{"Half", "%Na"}, {"Name", "joined"}}, "%Half%me%", "joined"},
        {{{"Empty", ""}}, "<%Empty%>", "<>"},
        {{{"A", "%"}}, "%A%B%", "%B%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expand(c.variables, c.text), c.expanded) << c.text;
    }
}

// expandVariables leaves an unknown reference as written and adds no name, while getVariable on a
// missing name creates it with an empty value. After that, the same reference expands to nothing.
TEST(VariableExpansion, ReadingAMissingNameCreatesItEmpty) {
    VariableStore store;
    std::string text = "[%Unknown%]";
    store.expandVariables(text);
    EXPECT_EQ(text, "[%Unknown%]");
    EXPECT_FALSE(store.exists("Unknown"));

    EXPECT_EQ(store.getVariable("Unknown"), "");
    EXPECT_TRUE(store.exists("Unknown"));
    text = "[%Unknown%]";
    store.expandVariables(text);
    EXPECT_EQ(text, "[]");
}

// Path keeps %Root% unexpanded, so each read picks up the value Root has at that moment.
TEST(VariableExpansion, StoresRawAndExpandsOnEveryRead) {
    VariableStore store;
    store.setVariable("Path", "%Root%\\bin");
    store.setVariable("Root", "C:\\One");
    EXPECT_EQ(store.getVariable("Path"), "C:\\One\\bin");
    store.setVariable("Root", "D:\\Two");
    EXPECT_EQ(store.getVariable("Path"), "D:\\Two\\bin");
}

// A reference met inside its own name's expansion is left as written. Reading A with A=%B% and
// B=%A% gives %A%, since the second A is reached while A is still being expanded.
TEST(VariableExpansion, SelfReferenceEndsAndIsLeftUnexpanded) {
    const struct {
        Variables variables;
        const char* read;
        const char* expanded;
    } cases[] = {
        {{{"A", "%A%"}}, "A", "%A%"},
        {{{"A", "x%A%"}}, "A", "x%A%"},
        {{{"A", "%B%"}, {"B", "%A%"}}, "A", "%A%"},
        {{{"A", "<%B%>"}, {"B", "(%A%)"}}, "A", "<(%A%)>"},
        {{{"A", "%A%%A%"}}, "A", "%A%%A%"},
        // Only the reference inside its own value is refused; the second B is
        // not inside the first one's value.
        {{{"A", "%B%%B%"}, {"B", "b"}}, "A", "bb"},
    };
    for (const auto& c : cases) {
        VariableStore store;
        for (const auto& [name, value] : c.variables) {
            store.setVariable(name, value);
        }
        EXPECT_EQ(store.getVariable(c.read), c.expanded) << c.read;
    }
}

// Each level doubles the one below, so L40 would be 8 times 2^40 characters. The result must be at
// most kMaxExpandedLength, more than half of it, and come in under five seconds.
TEST(VariableExpansion, ExplosiveNestingIsBounded) {
    VariableStore store;
    store.setVariable("L0", "xxxxxxxx");
    for (int level = 1; level <= 40; ++level) {
        std::string below = "%L" + std::to_string(level - 1) + "%";
        store.setVariable("L" + std::to_string(level), below + below);
    }
    auto start = std::chrono::steady_clock::now();
    std::string value = store.getVariable("L40");
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LE(value.size(), VariableStore::kMaxExpandedLength);
    EXPECT_GT(value.size(), VariableStore::kMaxExpandedLength / 2);
    EXPECT_LT(seconds, 5.0);
}

// Depths 10 and 15, at 2^10 and 2^15 substitutions, must expand fully to empty. Depth 40 must be
// stopped, also when 5000 single levels lie above it or each name carries 1000 padding characters,
// and every case must finish within a second.
TEST(VariableExpansion, WorkOfOneExpansionIsBounded) {
    const struct {
        Chain chain;
        bool fullyExpanded;
    } cases[] = {
        {{0, 10, 0}, true},
        {{0, 15, 0}, true},
        {{0, 40, 0}, false},
        // Every substitution below a long chain checks the chain for a cycle.
        {{5000, 40, 0}, false},
        // Every substitution copies and looks up a long name.
        {{0, 40, 1000}, false},
    };
    for (const auto& c : cases) {
        VariableStore store;
        fillChain(store, c.chain);
        auto start = std::chrono::steady_clock::now();
        std::string value = store.getVariable("top");
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string chain = std::to_string(c.chain.singles) + " single, " + std::to_string(c.chain.depth) +
                            " double, padding " + std::to_string(c.chain.namePadding);
        EXPECT_LT(seconds, 1.0) << chain;
        if (c.fullyExpanded) {
            EXPECT_EQ(value, "") << chain;
        } else {
            // What the bound stops is left as written.
            EXPECT_FALSE(value.empty()) << chain;
            // The value is cut to 200 characters in the message, since a stopped expansion can be
            // long.
            EXPECT_TRUE(onlyReferences(value)) << chain << ": " << value.substr(0, 200);
        }
    }
}

TEST(VariableStore, NamesAreCaseSensitive) {
    VariableStore store;
    store.setVariable("AppDir", "one");
    store.setVariable("appdir", "two");
    EXPECT_EQ(store.getVariable("AppDir"), "one");
    EXPECT_EQ(store.getVariable("appdir"), "two");
}

// Only the first character of the expanded value counts: Y, y or 1 make it true, so 10 is true
// while true, a leading space or empty text are false. The value is expanded first, as %On% shows,
// and a missing name reads false.
TEST(VariableStore, TrueWhenTheExpandedValueStartsWithYOr1) {
    const struct {
        const char* value;
        bool isTrue;
    } cases[] = {
        {"Yes", true},   {"yes", true}, {"Y", true},  {"1", true}, {"10", true},
        {"true", false}, {"no", false}, {"0", false}, {"", false}, {" Y", false},
    };
    for (const auto& c : cases) {
        VariableStore store;
        store.setVariable("Switch", c.value);
        EXPECT_EQ(store.isVariableTrue("Switch"), c.isTrue) << '"' << c.value << '"';
    }
    VariableStore store;
    store.setVariable("On", "Y");
    store.setVariable("Switch", "%On%");
    EXPECT_TRUE(store.isVariableTrue("Switch"));
    EXPECT_FALSE(store.isVariableTrue("Missing"));
}

// Reading follows strtoul with a 32-bit result: leading spaces and a sign are taken, and a 0x
// prefix is allowed in base 16. Base 0 picks hexadecimal for 0x and octal for a leading 0, so 017
// is 15, and reading stops at the first non-digit. A minus negates modulo 2^32, so -2 gives
// 4294967294, while any magnitude past 4294967295, negative or not, gives 4294967295.
TEST(VariableStore, NumbersReadAsStrtoulReadsThem) {
    const struct {
        const char* value;
        int base;
        std::uint32_t number;
    } cases[] = {
        {"FF8000", 16, 16744448u},
        {"0xFF", 16, 255u},
        {"0x", 16, 0u},
        {"", 16, 0u},
        {"12abc", 10, 12u},
        {"  42", 10, 42u},
        {"+7", 10, 7u},
        {"-1", 10, 4294967295u},
        {"-2", 10, 4294967294u},
        {"4294967295", 10, 4294967295u},
        {"4294967296", 10, 4294967295u},
        {"99999999999999999999", 10, 4294967295u},
        {"-99999999999", 10, 4294967295u},
        {"abc", 10, 0u},
        {"01", 10, 1u},
        {"0x1A", 0, 26u},
        {"017", 0, 15u},
    };
    for (const auto& c : cases) {
        VariableStore store;
        store.setVariable("N", c.value);
        EXPECT_EQ(store.getVariableNumber("N", c.base), c.number) << '"' << c.value << "\" base " << c.base;
    }
}

// names lists literal and script values alike, here in name order although B was set first.
// Expanding a reference to a missing name does not add that name.
TEST(VariableStore, NamesAreListedWithoutBeingCreated) {
    VariableStore store;
    store.setVariable("B", "%A%");
    store.setLiteralVariable("A", "x");
    EXPECT_EQ(store.names(), (std::vector<std::string>{"A", "B"}));
    std::string text = "%Missing%";
    store.expandVariables(text);
    EXPECT_EQ(store.names().size(), 2u);
}

// readNumber reports the value, how many digits it took, the index just past what it read, and
// whether it overflowed. 0xFF takes 2 digits but ends at 4, a leading space counts toward end, #
// stops it at 0, and -1 wraps without being flagged as overflow.
TEST(VariableStore, ANumberReadingTellsWhatItTook) {
    const struct {
        const char* text;
        int base;
        std::uint32_t value;
        std::size_t digits;
        std::size_t end;
        bool overflow;
    } cases[] = {
        {"FF8000", 16, 0xFF8000u, 6, 6, false}, {"0xFF", 16, 255u, 2, 4, false},
        {"#FF0000", 16, 0u, 0, 0, false},       {" 200 KB", 10, 200u, 3, 4, false},
        {"12abc", 10, 12u, 2, 2, false},        {"", 10, 0u, 0, 0, false},
        {"-1", 10, 4294967295u, 1, 2, false},   {"4294967296", 10, 4294967295u, 10, 10, true},
        {"FF00GG", 16, 0xFF00u, 4, 4, false},
    };
    for (const auto& c : cases) {
        NumberReading reading = readNumber(c.text, c.base);
        EXPECT_EQ(reading.value, c.value) << c.text;
        EXPECT_EQ(reading.value, parseNumber(c.text, c.base)) << c.text;
        EXPECT_EQ(reading.digits, c.digits) << c.text;
        EXPECT_EQ(reading.end, c.end) << c.text;
        EXPECT_EQ(reading.overflow, c.overflow) << c.text;
    }
}

// A field counts only when a comma follows it, except the sixth, which counts on its own. Tahoma,
// gives 1 and Tahoma,-11,700 gives 2, while X,1,2,3,4,5 with five commas gives 6 and a seventh
// field adds nothing.
TEST(VariableStore, FontFieldsReadAreTheOnesACommaFollows) {
    const struct {
        const char* text;
        int fields;
    } cases[] = {
        {"", 0},          {"Tahoma", 0},      {"Tahoma,", 1},       {"Tahoma,-11", 1}, {"Tahoma,-11,700", 2},
        {"X,1,2,3,4", 4}, {"X,1,2,3,4,5", 6}, {"X,1,2,3,4,5,6", 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fontFieldsRead(c.text), c.fields) << c.text;
    }
    // What the count says is what the parser does: the weight of a
    // description of two fields is the default one.
    EXPECT_EQ(parseFontDescription("Tahoma,-11,700").weight, FontDescription().weight);
    EXPECT_EQ(parseFontDescription("Tahoma,-11,700").height, -11);
}

// Without a comma the whole description is the default one. With a comma, the face is taken and
// each field not read keeps its default, -12 high at weight 400. A field that reads as no number,
// such as x, gives 0, and italic 300 comes back as 44, which is 300 less 256.
TEST(VariableStore, FontFieldsCountOnlyWhenACommaFollows) {
    const struct {
        const char* value;
        FontDescription font;
    } cases[] = {
        {"", {}},
        {"Arial", {}},
        {"Tahoma", {}},
        {"Verdana,-14,700,1,0,0", {"Verdana", -14, 700, 1, 0, 0}},
        {"Tahoma,-11,700,0,0,0", {"Tahoma", -11, 700, 0, 0, 0}},
        {"Tahoma,-11,700", {"Tahoma", -11, 400, 0, 0, 0}},
        {"Tahoma,", {"Tahoma", -12, 400, 0, 0, 0}},
        {"Courier New,20,300,1,1,1", {"Courier New", 20, 300, 1, 1, 1}},
        {"X, 9,x,", {"X", 9, 0, 0, 0, 0}},
        {"X,1,2,3,4,5,6", {"X", 1, 2, 3, 4, 5}},
        {"X,1,2,300,0,", {"X", 1, 2, 44, 0, 0}},
    };
    for (const auto& c : cases) {
        VariableStore store;
        store.setVariable("Font", c.value);
        FontDescription font = store.getVariableFont("Font");
        EXPECT_EQ(font.face, c.font.face) << c.value;
        EXPECT_EQ(font.height, c.font.height) << c.value;
        EXPECT_EQ(font.weight, c.font.weight) << c.value;
        EXPECT_EQ(font.italic, c.font.italic) << c.value;
        EXPECT_EQ(font.underline, c.font.underline) << c.value;
        EXPECT_EQ(font.strikeOut, c.font.strikeOut) << c.value;
    }
}

// drawableFont holds height within -1000 to 1000 and weight within 0 to 1000, and leaves the face
// unchanged. Numbers beyond 32 bits, once parsed, end at the same limits.
TEST(VariableStore, FontsToDrawStayInGdisRange) {
    const struct {
        const char* value;
        std::int32_t height;
        std::int32_t weight;
    } cases[] = {
        {"Arial,-30,700,", -30, 700},
        {"Arial,0,0,", 0, 0},
        {"Arial,-1000,1000,", -1000, 1000},
        {"Arial,1000,900,", 1000, 900},
        {"Arial,-1001,1001,", -1000, 1000},
        {"Arial,1001,-1,", 1000, 0},
        {"Arial,-2147483648,-2147483648,", -1000, 0},
        {"Arial,2147483647,2147483647,", 1000, 1000},
        {"Arial,-99999999999,99999999999,", -1000, 1000},
    };
    for (const auto& c : cases) {
        FontDescription parsed = parseFontDescription(c.value);
        FontDescription font = drawableFont(parsed);
        EXPECT_EQ(font.height, c.height) << c.value;
        EXPECT_EQ(font.weight, c.weight) << c.value;
        EXPECT_EQ(font.face, parsed.face) << c.value;
    }
    // Italic, underline and strike-out pass through as parsed, even the values 2 and 3.
    FontDescription flags = drawableFont(parseFontDescription("Courier New,20,300,1,2,3"));
    EXPECT_EQ(flags.italic, 1);
    EXPECT_EQ(flags.underline, 2);
    EXPECT_EQ(flags.strikeOut, 3);
}

TEST(VariableStore, LongFaceNamesAreCutTo31Characters) {
    VariableStore store;
    store.setVariable("Font", std::string(40, 'F') + ",-12");
    EXPECT_EQ(store.getVariableFont("Font").face, std::string(31, 'F'));
}

// getListItem returns false once the index passes the last item. A trailing separator makes no
// extra item, so English, holds one item. An empty list or a lone comma each hold one empty item,
// and two separators in a row hold an empty item between them.
TEST(ListItem, WalksItemsAtTheSeparator) {
    const struct {
        const char* list;
        int index;
        bool found;
        const char* item;
    } cases[] = {
        {"English,German", 0, true, "English"},
        {"English,German", 1, true, "German"},
        {"English,German", 2, false, ""},
        {"English,", 0, true, "English"},
        {"English,", 1, false, ""},
        {"a,,b", 1, true, ""},
        {"a,,b", 2, true, "b"},
        {"", 0, true, ""},
        {"", 1, false, ""},
        {",", 0, true, ""},
        {",", 1, false, ""},
    };
    for (const auto& c : cases) {
        std::string item;
        EXPECT_EQ(getListItem(c.list, ',', c.index, item), c.found) << c.list << " #" << c.index;
        if (c.found) {
            EXPECT_EQ(item, c.item) << c.list << " #" << c.index;
        }
    }
}

// Each &comma; becomes a comma and the result is not scanned again: &&comma;; gives &,; and
// &comma;comma; gives ,comma;. &comma without its semicolon stays as it is.
TEST(CommaEscape, ReplacesEachEscapeOnce) {
    const struct {
        const char* text;
        const char* unescaped;
    } cases[] = {
        {"a&comma;b&comma;c", "a,b,c"},
        {"&comma;comma;", ",comma;"},
        {"&comma", "&comma"},
        {"&&comma;;", "&,;"},
        {"none", "none"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        unescapeCommas(text);
        EXPECT_EQ(text, c.unescaped) << c.text;
    }
}

// Each read of a name not yet set inserts it, so the two threads add 2000 names each while also
// reading Base. Afterwards, the last name of each thread exists.
TEST(VariableStore, ReadsFromTwoThreadsInsertingNames) {
    VariableStore store;
    store.setVariable("Base", "C:\\App");
    auto reader = [&store](int id) {
        for (int i = 0; i < 2000; ++i) {
            std::string name = "T" + std::to_string(id) + "_" + std::to_string(i);
            EXPECT_EQ(store.getVariable(name), "");
            EXPECT_EQ(store.getVariable("Base"), "C:\\App");
        }
    };
    std::thread first(reader, 1);
    std::thread second(reader, 2);
    first.join();
    second.join();
    EXPECT_TRUE(store.exists("T1_1999"));
    EXPECT_TRUE(store.exists("T2_1999"));
}

// setLiteralVariable stores text that reads back exactly, percent and comma included, even where
// it holds a reference to a name that is set.
TEST(VariableStore, LiteralValuesAreNeverExpanded) {
    VariableStore variables;
    variables.setVariable("Name", "expanded");
    variables.setLiteralVariable("Typed", "C:\\100%Name%\\x,y");
    variables.setVariable("Path", "%Typed%\\app.exe");
    EXPECT_EQ(variables.getVariable("Typed"), "C:\\100%Name%\\x,y");
    // Put in as it stands: the scan goes on after it, so "%Name%" in it stays.
    EXPECT_EQ(variables.getVariable("Path"), "C:\\100%Name%\\x,y\\app.exe");
    std::string text = "%Typed%%Name%";
    variables.expandVariables(text);
    EXPECT_EQ(text, "C:\\100%Name%\\x,yexpanded");

    // Set again as a script value, it is expanded again.
    variables.setVariable("Typed", "%Name%");
    EXPECT_EQ(variables.getVariable("Path"), "expanded\\app.exe");
}
