/*
 * Builds an IniDocument from the input and checks each of its answers against a slow reference
 * parse of the same text. The reference splits the text into CR LF lines, finds each asked section
 * through the first "[name]" anywhere in the text, and reads keys, values and switches from that
 * section's lines. Section names come from the text's own brackets plus fixed ones; keys come from
 * each section's lines. For every pair, line counts, indexed lines, values with and without a
 * fallback, and switches must agree.
 */
#include "FuzzSupport.h"
#include "base/script/IniDocument.h"

#include <algorithm>
#include <optional>

// The document is checked against a reading of the grammar that answers every
// question from the text itself, the slow and plain way.
namespace {

// Questions asked per input: each costs the reference a pass over the text.
constexpr std::size_t kSectionsAsked = 12;
constexpr std::size_t kKeysAsked = 8;
constexpr std::string::size_type kLongestNameAsked = 64;

// begin is the offset of the line's first character in the whole text, so a line can be placed
// against the offset of a section header.
struct ReferenceLine {
    std::string::size_type begin;
    std::string text;
};

// Only a CR LF ends a line; what follows the last one is no line.
std::vector<ReferenceLine> crlfLines(const std::string& text) {
    std::vector<ReferenceLine> lines;
    std::string::size_type begin = 0;
    // Stops one short of the end because each test also looks at text[i + 1]; for "a\r\nb" this
    // yields one line, "a" at offset 0, and drops "b".
    for (std::string::size_type i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\r' && text[i + 1] == '\n') {
            lines.push_back({begin, text.substr(begin, i - begin)});
            begin = i + 2;
            // Skips the LF so it cannot pair with a CR that follows it.
            ++i;
        }
    }
    return lines;
}

bool isBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), isCSpace);
}

// The lines of a section: the non-blank lines after the line its first
// "[name]" starts on, up to the first one that starts with "[".
std::optional<std::vector<std::string>> sectionLines(const std::string& text, const std::vector<ReferenceLine>& lines,
                                                     const std::string& name) {
    // The header may sit anywhere, even mid-line; only its first occurrence counts, and a repeated
    // section is never looked at past that.
    std::string::size_type header = text.find("[" + name + "]");
    if (header == std::string::npos) {
        return std::nullopt;
    }
    std::vector<std::string> section;
    for (const ReferenceLine& line : lines) {
        // The header's own line starts at or before the header's offset, so it is skipped along
        // with everything earlier.
        if (line.begin <= header || isBlank(line.text)) {
            continue;
        }
        // A non-blank line has at least one character, so text[0] is in range.
        if (line.text[0] == '[') {
            break;
        }
        section.push_back(line.text);
    }
    return section;
}

std::string keyOf(const std::string& line) {
    return line.substr(0, line.find('='));
}

std::string valueOf(const std::optional<std::vector<std::string>>& section, const std::string& key,
                    const std::string& fallback) {
    if (section) {
        for (const std::string& line : *section) {
            std::string::size_type equals = line.find('=');
            // Only text before the first '=' is the key, so "a=b=c" gives key "a" and value "b=c".
            if (equals != std::string::npos && line.substr(0, equals) == key) {
                return line.substr(equals + 1);
            }
        }
    }
    return fallback;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool boolOf(const std::string& value, bool fallback) {
    if (value.empty()) {
        return fallback;
    }
    std::string lower = lowerCase(value);
    // Only the first character is checked for '1', so "10" and "1x" read true, while "yes" and
    // "true" must match whole in any case.
    return lower == "yes" || lower == "true" || value[0] == '1';
}

// Names in brackets as the text has them, however odd, and a few it may lack.
std::vector<std::string> sectionNamesToAsk(const std::string& text) {
    std::vector<std::string> names = {"", "GENERAL_INFO", "STRINGS", "NO_SUCH_SECTION"};
    std::string::size_type open = 0;
    // Takes bracketed text in order until twelve names are held, starting at the fixed four.
    while (names.size() < kSectionsAsked && (open = text.find('[', open)) != std::string::npos) {
        std::string::size_type close = text.find(']', open + 1);
        if (close == std::string::npos) {
            break;
        }
        if (close - open - 1 <= kLongestNameAsked) {
            names.push_back(text.substr(open + 1, close - open - 1));
        }
        // Moving by one, not past the close, lets nested openings each be tried: "[[a]" gives both
        // "[a" and "a".
        open += 1;
    }
    return names;
}

std::vector<std::string> keysToAsk(const std::optional<std::vector<std::string>>& section) {
    std::vector<std::string> keys = {"", "NoSuchKey"};
    if (section) {
        for (std::size_t i = 0; i < section->size() && keys.size() < kKeysAsked; ++i) {
            std::string key = keyOf((*section)[i]);
            keys.push_back(key);
            if (!key.empty()) {
                // A key one character short probes that lookups match whole keys, not prefixes.
                keys.push_back(key.substr(0, key.size() - 1));
            }
        }
    }
    return keys;
}

void checkSection(const IniDocument& ini, const std::string& text, const std::vector<ReferenceLine>& lines,
                  const std::string& name) {
    std::optional<std::vector<std::string>> section = sectionLines(text, lines, name);
    std::size_t count = section ? section->size() : 0;
    require(ini.sectionLineCount(name) == static_cast<int>(count), "a section counts its non-blank lines");

    // A stale value must be cleared, showing that a failed read empties its output rather than
    // leaving it as it was.
    std::string line = "stale";
    require(!ini.sectionLine(name, -1, line) && line.empty(), "no line before the first");
    for (std::size_t i = 0; i < count; ++i) {
        require(ini.sectionLine(name, static_cast<int>(i), line), "every counted line can be read");
        require(line == (*section)[i], "a section's lines are the text's lines in order");
    }
    line = "stale";
    require(!ini.sectionLine(name, static_cast<int>(count), line) && line.empty(), "no line after the last");

    for (const std::string& key : keysToAsk(section)) {
        // Both an empty fallback and a non-empty one, since the fallback is what getValue must
        // give when the key is absent.
        for (const std::string& fallback : {std::string(), std::string("fallback")}) {
            std::string value = "stale";
            bool written = ini.getValue(name, key, fallback, value);
            require(value == valueOf(section, key, fallback), "the first line with the key gives its value");
            // The return value tracks only emptiness: a key present with an empty value still
            // returns false.
            require(written == !value.empty(), "getValue tells whether the value is empty");
        }
        std::string value = valueOf(section, key, "");
        for (bool fallback : {false, true}) {
            require(ini.getBool(name, key, fallback) == boolOf(value, fallback), "switches read yes, true or 1");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = inputText(data, size);
    IniDocument ini(text);
    require(ini.text() == text, "the document keeps its text");

    std::vector<ReferenceLine> lines = crlfLines(text);
    for (const std::string& name : sectionNamesToAsk(text)) {
        checkSection(ini, text, lines, name);
    }

    // A document built with no text must answer an empty name with no lines.
    IniDocument empty;
    require(empty.sectionLineCount("") == 0 && empty.text().empty(), "an empty document has no sections");
    return 0;
}
