/*
 * Checks the value of each key the script writes against how setup reads its kind: switches,
 * flags, numbers, colours, fonts and alignments. ValueCheck::run walks every known script key,
 * skips those the script does not write, and sets the per-key state line, raw, written and
 * expanded before calling check, which dispatches on the key's kind; each check method reads that
 * state, so it must be set first. Switches, numbers, colours, fonts and alignments are judged on
 * the value after the setup's context expands variables, flags on the raw value as
 * IniDocument::getBool reads it. Findings go to the setup's Findings under the script's file name.
 */
#include "setupkit/checks/ValueChecks.h"
#include "base/script/FontDescription.h"
#include "base/text/Numbers.h"

#include "setupkit/checks/CheckText.h"
#include "setupkit/checks/CheckedSetup.h"

#include "base/script/RecordFields.h"
#include "base/script/ScriptKeys.h"
#include "base/script/VariableStore.h"

#include <algorithm>
#include <cstdio>

namespace {

// Values that plainly mean off, and words that authors write for on but
// that setup reads as off.
const char* const kOffWords[] = {"", "no", "n", "false", "f", "off", "0", "disabled", "disable", "none"};
// Matched whole after trimming and lowering, so " True " matches true; none of them starts with Y,
// y or 1, so as a switch each reads as off.
const char* const kOnWords[] = {"true", "on", "t", "enabled", "enable", "x", "+", "ok", "ja", "oui", "si", "evet"};

// Compares the trimmed, lowered value with each word; N is deduced from the array, so one template
// serves both word lists.
template <std::size_t N> bool isOneOf(const std::string& value, const char* const (&words)[N]) {
    return std::find(std::begin(words), std::end(words), lowered(trimmed(value))) != std::end(words);
}

// Names of the six comma-separated font fields in their order, indexed by field for findings.
const char* const kFontFields[] = {"face", "height", "weight", "italic flag", "underline flag", "strike-out flag"};

// Upper-case hexadecimal without prefix, e.g. 16711680 gives FF0000, the form an author writes a
// colour in.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

class ValueCheck {
public:
    // findings refers to setup.findings, so every finding made here lands in the setup's list.
    explicit ValueCheck(CheckedSetup& setup) : setup(setup), findings(setup.findings) {}

    void run() {
        for (const ScriptKey& key : allScriptKeys()) {
            line = setup.script.keyLine(key.section, key.key);
            // A keyLine of 0 means the script does not write the key, and an absent key is not
            // checked.
            if (line == 0) {
                continue;
            }
            setup.script.document().getValue(key.section, key.key, "", raw);
            // The key as the author wrote it, quoted at the start of most findings.
            written = std::string(key.key) + "=" + raw;
            expanded = raw;
            // Expands a copy in place, so raw keeps the unexpanded value that flags are judged by.
            setup.context->expandVariables(expanded);
            check(key);
        }
    }

private:
    void check(const ScriptKey& key) {
        switch (key.kind) {
        case ValueKind::Switch:
            checkSwitch(key);
            break;
        case ValueKind::Flag:
            checkFlag(key);
            break;
        case ValueKind::Number:
            checkNumber(key);
            break;
        case ValueKind::Colour:
            checkColour();
            break;
        case ValueKind::Font:
            checkFont(key);
            break;
        case ValueKind::Alignment:
            checkAlignment();
            break;
        // Other kinds get no check here.
        default:
            break;
        }
    }

    // VariableStore::isVariableTrue: the expanded value starts with Y, y or 1.
    static bool switchIsOn(const std::string& value) {
        return !value.empty() && (value[0] == 'Y' || value[0] == 'y' || value[0] == '1');
    }

    void checkSwitch(const ScriptKey& key) {
        // Values read as on, plain off words and anything starting with n or N mean what setup
        // reads; an empty value passes as an off word, so expanded[0] is only read when there is
        // one.
        if (switchIsOn(expanded) || isOneOf(expanded, kOffWords) || expanded[0] == 'n' || expanded[0] == 'N') {
            return;
        }
        const bool page = std::string(key.section) == "DIALOGS";
        const std::string rule = "setup takes a switch as on only when its value starts with Y, y or 1";
        // A leading blank hides a Y or 1 from setup: " Yes" trims to a value that would be on, but
        // setup meets the blank first.
        if (switchIsOn(trimmed(expanded))) {
            findings.error(kScript, line, written + " is off: " + rule, "write Yes, without blanks before it");
        } else if (isOneOf(expanded, kOnWords)) {
            // For a DIALOGS key the off value turns a whole page off, so the hint says so.
            findings.error(kScript, line, written + " is off: " + rule,
                           trimmed(expanded) + " switches this " + (page ? "page " : "") + "off; write Yes");
        } else {
            findings.warning(kScript, line, written + " is read as off: " + rule, "write Yes or No");
        }
    }

    // What a flag of the finish page or of RUNAPPS does when it is off.
    static std::string whenOff(const ScriptKey& key) {
        std::string name = key.key;
        // rfind from position 0 tests only whether the name starts with Run.
        if (name.rfind("Run", 0) == 0) {
            return "runs nothing";
        }
        if (name.find("_Checked") != std::string::npos) {
            return "leaves its box unticked";
        }
        return "shows no such box";
    }

    void checkFlag(const ScriptKey& key) {
        // IniDocument::getBool: "yes" or "true" in any case, or a first
        // character 1; the value is not expanded.
        if (setup.script.document().getBool(key.section, key.key, false) || isOneOf(raw, kOffWords) || raw[0] == 'n' ||
            raw[0] == 'N') {
            return;
        }
        const std::string rule = "here setup takes only yes or true, in any case, or a value starting with 1 as on";
        const std::string word = lowered(trimmed(raw));
        // Values meant as on that read as off: a first Y that getBool does not take, yes or true
        // with blanks around them, or an on word.
        if (raw[0] == 'Y' || raw[0] == 'y' || word == "yes" || word == "true" || isOneOf(raw, kOnWords)) {
            findings.error(kScript, line, written + " " + whenOff(key) + ": " + rule,
                           trimmed(raw) == raw ? "write Yes" : "write Yes, without blanks around it");
        } else {
            findings.warning(kScript, line, written + " is read as off: " + rule, "write Yes or No");
        }
    }

    void checkNumber(const ScriptKey& key) {
        if (trimmed(expanded).empty()) {
            return;
        }
        // reading.digits counts the digits read and reading.end is where they stop; e.g. "200 MB"
        // reads as 200 with " MB" passed over.
        NumberReading reading = readNumber(expanded, 10);
        const std::string alone = std::string(key.key) == "RequiredDiskSpace" ? "write the number of kilobytes alone"
                                                                              : "write the number alone";
        if (reading.digits == 0) {
            findings.error(kScript, line, written + " is no number: setup reads 0", alone);
        } else if (!trimmed(expanded.substr(reading.end)).empty()) {
            findings.warning(kScript, line,
                             written + ": setup reads " + std::to_string(reading.value) + " and passes over " +
                                 quoted(expanded.substr(reading.end)),
                             alone);
        } else if (reading.overflow) {
            findings.warning(kScript, line, written + " is past the largest number setup reads, 4294967295");
        }
    }

    void checkColour() {
        if (trimmed(expanded).empty()) {
            return;
        }
        // Colours are read in base 16, in the blue-green-red byte order the hint describes.
        NumberReading reading = readNumber(expanded, 16);
        const std::string digits = "write six hexadecimal digits, blue, green and red: FF0000 is blue";
        if (reading.digits == 0) {
            findings.error(kScript, line, written + " is no hexadecimal number: setup reads 0, black",
                           trimmed(expanded)[0] == '#' ? "write " + trimmed(expanded).substr(1) + ", without #"
                                                       : digits);
        } else if (!trimmed(expanded.substr(reading.end)).empty()) {
            findings.error(kScript, line,
                           written + ": setup reads the colour " + hex(reading.value) + " and passes over " +
                               quoted(expanded.substr(reading.end)),
                           digits);
        } else if (reading.value > 0xFFFFFF) {
            findings.warning(kScript, line,
                             written + " has more than six hexadecimal digits: the byte above blue makes Windows "
                                       "take it for no plain colour",
                             digits);
        }
    }

    void checkFont(const ScriptKey& key) {
        if (expanded.empty()) {
            return;
        }
        // fields are the comma-separated parts, read counts those setup takes, and font holds the
        // values setup ends up with.
        const std::vector<std::string> fields = splitFields(expanded);
        const std::size_t read = static_cast<std::size_t>(fontFieldsRead(expanded));
        const FontDescription font = parseFontDescription(expanded);
        bool lost = false;
        // A nonblank field past those read is lost text; blank ones lose nothing.
        for (std::size_t i = read; i < fields.size(); ++i) {
            lost = lost || !trimmed(fields[i]).empty();
        }
        if (lost || read == 0) {
            std::string fullForm = fullFont(fields);
            // With no comma nothing is read, so the default font, fullFont of no fields, is what
            // gets drawn.
            if (read == 0) {
                findings.error(kScript, line,
                               written + " has no comma: setup reads none of it and draws " + fullFont({}),
                               "write all six fields: " + fullForm);
                return;
            }
            std::string readNames;
            for (std::size_t i = 0; i < read; ++i) {
                // Joins the names as a list, e.g. read 3 gives "face, the height and the weight",
                // read 1 just "face".
                readNames += std::string(i == 0 ? "" : i + 1 == read ? " and the " : ", the ") + kFontFields[i];
            }
            // Six fields read with text after the sixth lose only that text, so it is a warning.
            if (read < 6) {
                findings.error(kScript, line,
                               written + ": setup reads only the " + readNames +
                                   ", as a field counts only when a comma follows it",
                               "write all six fields: " + fullForm);
            } else {
                findings.warning(kScript, line, written + ": setup passes over what follows the sixth field");
            }
        }
        // Only fields 1 to 5, height to strike-out, among those read are numbers; field 0 is the
        // face and may be any text.
        for (std::size_t i = 1; i < std::min<std::size_t>(read, 6); ++i) {
            // The finding gives the value parseFontDescription made of the field, which is what
            // setup uses.
            if (!trimmed(fields[i]).empty() && !isWholeNumber(fields[i])) {
                findings.error(kScript, line,
                               "the " + std::string(kFontFields[i]) + " " + quoted(fields[i]) + " of " + key.key +
                                   " is no number: setup reads " + std::to_string(numberOf(font, i)),
                               i == 2 ? "write 400 for normal, 700 for bold" : "write a number");
            }
        }
        const FontDescription drawn = drawableFont(font);
        // The finding quotes the face as parsed, which is what setup asks for.
        if (fields[0].size() > FontDescription::kMaxFaceName && read > 0) {
            findings.warning(kScript, line,
                             "the face of " + std::string(key.key) + " is longer than 31 characters: setup asks for " +
                                 quoted(font.face));
        }
        // drawableFont's height or weight differing from the parsed ones means a value above what
        // gets drawn was written.
        if (drawn.height != font.height || drawn.weight != font.weight) {
            findings.warning(kScript, line,
                             written + ": setup draws the font at height " + std::to_string(drawn.height) +
                                 " and weight " + std::to_string(drawn.weight) + ", the most Windows draws");
        }
    }

    // Maps field index 1 to 5 to its parsed value; any other index returns strikeOut, and the loop
    // above passes only 1 to 5.
    static int numberOf(const FontDescription& font, std::size_t field) {
        switch (field) {
        case 1:
            return font.height;
        case 2:
            return font.weight;
        case 3:
            return font.italic;
        case 4:
            return font.underline;
        default:
            return font.strikeOut;
        }
    }

    // The description with every field, the defaults where none is written.
    static std::string fullFont(const std::vector<std::string>& fields) {
        const FontDescription defaults;
        const std::string standard[] = {defaults.face,
                                        std::to_string(defaults.height),
                                        std::to_string(defaults.weight),
                                        std::to_string(defaults.italic),
                                        std::to_string(defaults.underline),
                                        std::to_string(defaults.strikeOut)};
        std::vector<std::string> full;
        for (std::size_t i = 0; i < 6; ++i) {
            // A blank or missing field takes the default, so the hint keeps what the author wrote
            // and fills the rest; e.g. a face F and height 12 give F, 12 and the default weight
            // onward.
            full.push_back(i < fields.size() && !trimmed(fields[i]).empty() ? fields[i] : standard[i]);
        }
        return joinFields(full);
    }

    void checkAlignment() {
        // Only the first character counts: e.g. "10" reads as centred and "2x" as right; an empty
        // value is not checked.
        if (expanded.empty() || expanded[0] == '0' || expanded[0] == '1' || expanded[0] == '2') {
            return;
        }
        const std::string rule = "setup takes 1 as centred, 2 as right and anything else as left";
        const std::string word = lowered(trimmed(expanded));
        // Words meant as centred or right are errors with the digit to write; left is already what
        // setup reads, and other words get a warning.
        if (word.rfind("cent", 0) == 0 || word.rfind("middle", 0) == 0) {
            findings.error(kScript, line, written + " is left: " + rule, "write 1");
        } else if (word.rfind("right", 0) == 0) {
            findings.error(kScript, line, written + " is left: " + rule, "write 2");
        } else if (word != "left") {
            findings.warning(kScript, line, written + " is left: " + rule, "write 0, 1 or 2");
        }
    }

    // The file name every finding of this class is filed under.
    static constexpr const char* kScript = CheckedSetup::kScript;

    CheckedSetup& setup;
    Findings& findings;
    // Per-key state, set by run before each check: the key's line, its raw value, key=value as
    // written, and the expanded value.
    int line = 0;
    std::string raw;
    std::string written;
    std::string expanded;
};

} // namespace

// A new ValueCheck each call, so no per-key state carries over from an earlier run.
void checkValues(CheckedSetup& setup) {
    ValueCheck(setup).run();
}
