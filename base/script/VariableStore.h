#pragma once

#include "base/script/FontDescription.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// Everything the run knows, as named texts. Values are stored raw and
// "%Name%" references in them are expanded on every read. Reading a name that
// does not exist creates it with the empty value, which makes later references
// to it expand to the empty text.
//
// Reads may come from the installer thread while the user interface reads
// too, and a read may insert an entry, so every operation takes the store's
// lock.
class VariableStore {
public:
    void setVariable(const std::string& name, const std::string& value);
    // A value that is never expanded: what a user typed or chose, or what the
    // system reported. It reads back as it was given, and a reference to it
    // puts it in as it stands, so a "%" in it is only a character.
    void setLiteralVariable(const std::string& name, const std::string& value);
    std::string getVariable(const std::string& name);
    void expandVariables(std::string& text);

    // True when the expanded value starts with "Y", "y" or "1".
    bool isVariableTrue(const std::string& name);
    // The expanded value read as strtoul reads it, in 32 bits.
    std::uint32_t getVariableNumber(const std::string& name, int base);
    FontDescription getVariableFont(const std::string& name);

    // Whether the name is in the store, without creating it.
    bool exists(const std::string& name) const;
    // Every name in the store, in order.
    std::vector<std::string> names() const;

    // Expansion of a reference whose value refers back to itself is refused,
    // and no expansion may make a text longer than this (or than the text was).
    static constexpr std::string::size_type kMaxExpandedLength = 1 << 20;
    // Nor may one expansion substitute more references than this: values that
    // refer twice to the next one down a long chain would otherwise take
    // 2^depth substitutions under the lock while the text stays short. The
    // references left when it is reached stay as they are written.
    static constexpr std::size_t kMaxSubstitutions = 1 << 18;
    // Nor may the values it substitutes add up to more than this: every
    // character substituted is scanned again, and long names make each
    // substitution cost that much more.
    static constexpr std::string::size_type kMaxSubstitutedLength = 8 * kMaxExpandedLength;

private:
    // owner: the variable whose value the text is, when it is one.
    void expandLocked(std::string& text, const std::string* owner) const;

    mutable std::mutex lock;
    std::map<std::string, std::string> values;
    std::set<std::string> literalNames;
};
