#include "base/script/VariableStore.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_set>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    return 99;
}

bool hasHexPrefix(const std::string& text, std::string::size_type i) {
    return i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
           digitValue(text[i + 2]) < 16;
}

// atol as the target's 32-bit long has it, kept in range instead of overflowing.
std::int32_t parseLong(const char* text) {
    long long value = std::strtoll(text, nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

} // namespace

void VariableStore::setVariable(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> guard(lock);
    values[name] = value;
    literalNames.erase(name);
}

void VariableStore::setLiteralVariable(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> guard(lock);
    values[name] = value;
    literalNames.insert(name);
}

std::string VariableStore::getVariable(const std::string& name) {
    std::lock_guard<std::mutex> guard(lock);
    std::string value = values[name];
    if (literalNames.count(name) == 0) {
        expandLocked(value, &name);
    }
    return value;
}

void VariableStore::expandVariables(std::string& text) {
    std::lock_guard<std::mutex> guard(lock);
    expandLocked(text, nullptr);
}

bool VariableStore::exists(const std::string& name) const {
    std::lock_guard<std::mutex> guard(lock);
    return values.count(name) != 0;
}

std::vector<std::string> VariableStore::names() const {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> all;
    for (const auto& entry : values) {
        all.push_back(entry.first);
    }
    return all;
}

void VariableStore::expandLocked(std::string& text, const std::string* owner) const {
    // The text before the scan position never changes again, so it is moved to
    // `done`; the text from the scan position on is kept reversed in `rest`,
    // whose end is the scan position, so that a value is put in front of it
    // without moving what follows.
    const std::string::size_type maxLength = std::max(kMaxExpandedLength, text.size());
    std::string done;
    std::string rest(text.rbegin(), text.rend());

    // The values being expanded, innermost last: each occupies
    // rest[floor, rest.size()) until the scan has passed it. A reference to the
    // same name found wholly inside one would expand without end: it is left
    // as it stands. Names are the store's own keys, known by their address, so
    // that neither long names nor long chains make the check costly.
    struct ActiveValue {
        const std::string* name;
        std::string::size_type floor;
    };
    std::vector<ActiveValue> active;
    std::unordered_set<const std::string*> activeNames;
    auto enter = [&](const std::string* name, std::string::size_type floor) {
        active.push_back({name, floor});
        activeNames.insert(name);
    };
    if (owner) {
        auto entry = values.find(*owner);
        if (entry != values.end()) {
            enter(&entry->first, 0);
        }
    }
    std::size_t substitutions = 0;
    std::string::size_type substitutedLength = 0;

    for (;;) {
        std::string::size_type open = rest.rfind('%');
        if (open == std::string::npos) {
            break;
        }
        done.append(rest.rbegin(), rest.rend() - static_cast<std::ptrdiff_t>(open) - 1);
        rest.resize(open + 1);
        std::string::size_type close = open == 0 ? std::string::npos : rest.rfind('%', open - 1);
        if (close == std::string::npos) {
            break;
        }

        // Floors never decrease from the first active value to the last, so
        // the values the scan has passed are the last ones.
        while (!active.empty() && active.back().floor > close) {
            activeNames.erase(active.back().name);
            active.pop_back();
        }
        std::string name(rest.rbegin() + 1, rest.rend() - static_cast<std::ptrdiff_t>(close) - 1);
        auto found = values.find(name);
        if (found == values.end() || substitutions == kMaxSubstitutions || activeNames.count(&found->first) != 0 ||
            done.size() + close + found->second.size() > maxLength ||
            substitutedLength + found->second.size() > kMaxSubstitutedLength) {
            // Not a reference: the closing "%" may open the next one.
            done += '%';
            rest.pop_back();
            continue;
        }

        rest.resize(close);
        const std::string& value = found->second;
        if (literalNames.count(found->first) != 0) {
            // Put in as it stands: the scan goes on after it.
            done += value;
        } else {
            rest.append(value.rbegin(), value.rend());
            enter(&found->first, close);
        }
        ++substitutions;
        substitutedLength += value.size();
    }
    done.append(rest.rbegin(), rest.rend());
    text = std::move(done);
}

bool VariableStore::isVariableTrue(const std::string& name) {
    std::string value = getVariable(name);
    return !value.empty() && (value[0] == 'Y' || value[0] == 'y' || value[0] == '1');
}

std::uint32_t VariableStore::getVariableNumber(const std::string& name, int base) {
    return parseNumber(getVariable(name), base);
}

FontDescription VariableStore::getVariableFont(const std::string& name) {
    return parseFontDescription(getVariable(name));
}

std::uint32_t parseNumber(const std::string& text, int base) {
    return readNumber(text, base).value;
}

NumberReading readNumber(const std::string& text, int base) {
    NumberReading reading;
    std::string::size_type i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (base == 0) {
        if (hasHexPrefix(text, i)) {
            base = 16;
            i += 2;
        } else {
            base = i < text.size() && text[i] == '0' ? 8 : 10;
        }
    } else if (base == 16 && hasHexPrefix(text, i)) {
        i += 2;
    }
    if (base < 2 || base > 36) {
        return reading;
    }

    std::uint64_t value = 0;
    const std::string::size_type firstDigit = i;
    for (; i < text.size() && digitValue(text[i]) < base; ++i) {
        value = value * base + digitValue(text[i]);
        if (value > UINT32_MAX) {
            reading.overflow = true;
            value = UINT32_MAX;
        }
    }
    reading.digits = i - firstDigit;
    reading.end = i;
    if (reading.overflow) {
        reading.value = UINT32_MAX;
    } else {
        reading.value = negative ? static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(value))
                                 : static_cast<std::uint32_t>(value);
    }
    return reading;
}

namespace {

// The offsets of the first five commas of a font description; the count.
int fontCommas(const std::string& text, std::string::size_type (&comma)[5]) {
    std::string::size_type from = 0;
    int commas = 0;
    for (; commas < 5; ++commas) {
        std::string::size_type at = text.find(',', from);
        if (at == std::string::npos) {
            break;
        }
        comma[commas] = at;
        from = at + 1;
    }
    return commas;
}

} // namespace

int fontFieldsRead(const std::string& text) {
    std::string::size_type comma[5];
    int commas = fontCommas(text, comma);
    return commas == 5 ? 6 : commas;
}

FontDescription parseFontDescription(const std::string& text) {
    FontDescription font;
    std::string::size_type comma[5];
    const int commas = fontCommas(text, comma);
    if (commas == 0) {
        return font;
    }
    font.face = text.substr(0, std::min(comma[0], FontDescription::kMaxFaceName));
    // A field counts only when another comma follows it; the last one, the
    // strike-out flag, is read from what follows the fifth comma.
    const char* fields = text.c_str();
    if (commas >= 2) {
        font.height = parseLong(fields + comma[0] + 1);
    }
    if (commas >= 3) {
        font.weight = parseLong(fields + comma[1] + 1);
    }
    if (commas >= 4) {
        font.italic = static_cast<std::uint8_t>(parseLong(fields + comma[2] + 1));
    }
    if (commas >= 5) {
        font.underline = static_cast<std::uint8_t>(parseLong(fields + comma[3] + 1));
        font.strikeOut = static_cast<std::uint8_t>(parseLong(fields + comma[4] + 1));
    }
    return font;
}

FontDescription drawableFont(const FontDescription& font) {
    FontDescription drawable = font;
    drawable.height = std::clamp(font.height, -kMaxFontHeight, kMaxFontHeight);
    drawable.weight = std::clamp(font.weight, 0, kMaxFontWeight);
    return drawable;
}

bool getListItem(const std::string& list, char separator, int index, std::string& item) {
    std::string::size_type start = 0;
    for (int current = 0;; ++current) {
        std::string::size_type end = list.find(separator, start);
        if (end == std::string::npos) {
            if (current != index) {
                return false;
            }
            item = list.substr(start);
            return true;
        }
        if (current == index) {
            item = list.substr(start, end - start);
            return true;
        }
        start = end + 1;
        if (start >= list.size()) {
            return false;
        }
    }
}

void unescapeCommas(std::string& text) {
    static const std::string escape = "&comma;";
    std::string::size_type at = 0;
    while ((at = text.find(escape, at)) != std::string::npos) {
        text.replace(at, escape.size(), ",");
        // Resume after the inserted comma so the output is not read again.
        ++at;
    }
}
