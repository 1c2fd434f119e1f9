/*
 * Converts the system's NUL-separated pending-move list to a vector of strings and back, and
 * removes the source/target pairs for a given path. The strings pair up as a source followed by
 * its target, so each edit works two strings at a time and leaves an unpaired tail alone.
 */
#include "base/journal/PendingMoves.h"

namespace {

const std::u16string kPrefix = u"\\??\\";

// Changes ASCII letters only: adding 32 maps A–Z onto a–z, and every other character compares
// exactly.
char16_t lowered(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool sameName(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowered(a[i]) != lowered(b[i])) {
            return false;
        }
    }
    return true;
}

std::u16string withoutPrefix(const std::u16string& name) {
    return name.compare(0, kPrefix.size(), kPrefix) == 0 ? name.substr(kPrefix.size()) : name;
}

} // namespace

std::vector<std::u16string> pendingMoveStrings(const std::u16string& multiString) {
    std::vector<std::u16string> strings;
    std::size_t start = 0;
    while (start < multiString.size()) {
        std::size_t end = multiString.find(u'\0', start);
        if (end == std::u16string::npos) {
            end = multiString.size();
        }
        strings.push_back(multiString.substr(start, end - start));
        start = end + 1;
    }
    // The list ends with an empty string of its own: the terminator.
    while (!strings.empty() && strings.size() % 2 == 1 && strings.back().empty()) {
        // Pops only while the count is odd, so at most once. "a\0\0\0" splits into a, "", "" and
        // loses only the terminator, keeping the empty target that deletes a.
        strings.pop_back();
    }
    return strings;
}

std::u16string pendingMoveMultiString(const std::vector<std::u16string>& strings) {
    std::u16string multiString;
    for (const std::u16string& text : strings) {
        multiString += text;
        multiString += u'\0';
    }
    // The extra NUL ends the list, and pendingMoveStrings drops it when reading. For example, a
    // and "" give a\0\0\0.
    multiString += u'\0';
    return multiString;
}

std::size_t withdrawPendingMove(std::vector<std::u16string>& strings, const std::u16string& source) {
    std::vector<std::u16string> kept;
    std::size_t taken = 0;
    for (std::size_t i = 0; i + 1 < strings.size(); i += 2) {
        if (sameName(withoutPrefix(strings[i]), source)) {
            ++taken;
            continue;
        }
        kept.push_back(strings[i]);
        kept.push_back(strings[i + 1]);
    }
    // An unpaired last string is left as it was found.
    if (strings.size() % 2 == 1) {
        kept.push_back(strings.back());
    }
    strings = std::move(kept);
    return taken;
}
