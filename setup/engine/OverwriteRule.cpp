/*
 * Decides whether an incoming file replaces an existing one: mode 0 always replaces and a
 * non-comparing mode never does. The other modes compare version and, from mode 3, last write
 * time, with modes 1, 3 and 5 also accepting equal values.
 */
#include "OverwriteRule.h"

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
    // A newer version can only decide for replacing; when it does not, a mode that also compares
    // times goes on to them, so mode 6 with an older version but a later write time still
    // replaces.
    if (byVersion && existing.version && incoming.version) {
        if (sameCounts ? *incoming.version >= *existing.version : *incoming.version > *existing.version) {
            return true;
        }
    }
    if (byTime && existing.lastWrite && incoming.lastWrite) {
        return sameCounts ? *incoming.lastWrite >= *existing.lastWrite : *incoming.lastWrite > *existing.lastWrite;
    }
    return false;
}
