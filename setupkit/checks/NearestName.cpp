/*
 * Suggests which known name a misspelt name was meant to be. Both functions lower-case the name
 * and each candidate, measure them with editDistance, and keep the closest candidate that lies
 * within editLimit for the name's length. nearestName also treats a name that begins the other, or
 * is begun by it, as within the limit.
 */
#include "setupkit/checks/NearestName.h"

#include "setupkit/checks/CheckText.h"

#include <algorithm>

namespace {

// Edits that turn one text into the other, a swap of neighbours counting as one.
std::size_t editDistance(const std::string& a, const std::string& b) {
    // d[i][j] holds the edits between the first i letters of a and the first j letters of b. Row
    // and column zero count pure deletions and insertions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // A swap of the two letters just read costs one edit from two rows back. So "ab"
            // against "ba" gives 1, not the 2 of two changes.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// The most edits that still count as a slip for a name of this length.
std::size_t editLimit(std::size_t length) {
    // A name of up to 4 letters allows 1 edit, 5 to 10 letters allow 2, and longer names allow 3.
    return length <= 4 ? 1 : length <= 10 ? 2 : 3;
}

} // namespace

std::string closeName(const std::string& name, const std::vector<std::string>& known) {
    const std::string wanted = lowered(name);
    std::string best;
    // Starting one above the limit keeps any candidate further off out. The strict less-than keeps
    // the first of equally close candidates. A candidate that differs only in letter case is not
    // skipped, and it wins at distance 0.
    std::size_t bestDistance = editLimit(wanted.size()) + 1;
    for (const std::string& candidate : known) {
        if (candidate == name) {
            continue;
        }
        const std::size_t distance = editDistance(wanted, lowered(candidate));
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::string nearestName(const std::string& name, const std::vector<std::string>& known) {
    const std::string wanted = lowered(name);
    const std::size_t limit = editLimit(wanted.size());
    std::string best;
    std::size_t bestDistance = limit + 1;
    for (const std::string& candidate : known) {
        if (candidate == name) {
            continue;
        }
        const std::string known = lowered(candidate);
        std::size_t distance = editDistance(wanted, known);
        // A name cut short or run on, such as Copyright for CopyrightNotice.
        if (wanted.size() >= 4 && known.size() >= 4 && (known.rfind(wanted, 0) == 0 || wanted.rfind(known, 0) == 0)) {
            distance = std::min(distance, limit);
        }
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}
