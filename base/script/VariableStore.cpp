#include "base/script/VariableStore.h"
#include "base/script/FontDescription.h"
#include "base/text/Numbers.h"

#include <unordered_set>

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
