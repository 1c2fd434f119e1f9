/*
 * Decides, from a line's overwrite mode, whether an incoming file replaces an existing one. Three
 * flags are drawn from the mode number: ties replace in modes 1, 3 and 5, versions are compared in
 * 1, 2, 5 and 6, and times in 3 to 6.
 */
#include "base/records/OverwriteRule.h"

bool shouldReplace(int mode, const FileFacts& existing, const FileFacts& incoming) {
    if (mode == 0) {
        return true;
    }
    if (!isComparingMode(mode)) {
        return false;
    }
    bool sameCounts = mode == 1 || mode == 3 || mode == 5;
    bool byVersion = mode == 1 || mode == 2 || mode == 5 || mode == 6;
    bool byTime = mode >= 3;
    if (byVersion && existing.version && incoming.version) {
        // Mode 6 with equal versions: 'greater' fails, so the time test below decides, and a later
        // incoming time replaces.
        if (sameCounts ? *incoming.version >= *existing.version : *incoming.version > *existing.version) {
            return true;
        }
    }
    // With either time missing, modes 3 to 6 refuse; in 5 and 6 that can follow a version test
    // that never ran.
    if (byTime && existing.lastWrite && incoming.lastWrite) {
        return sameCounts ? *incoming.lastWrite >= *existing.lastWrite : *incoming.lastWrite > *existing.lastWrite;
    }
    return false;
}

FactsNeeded factsNeededBy(int mode) {
    FactsNeeded needed;
    if (!isComparingMode(mode)) {
        return needed;
    }
    needed.version = mode != 3 && mode != 4;
    needed.lastWrite = mode >= 3;
    return needed;
}

const char* overwriteModeText(int mode) {
    switch (mode) {
    case 0:
        return "always";
    case 1:
        return "same or newer version";
    case 2:
        return "newer version";
    case 3:
        return "same or later time";
    case 4:
        return "later time";
    case 5:
        return "same or newer version, else same or later time";
    case 6:
        return "newer version, else later time";
    default:
        // Matches shouldReplace, which refuses every mode outside 0 to 6.
        return "never";
    }
}
