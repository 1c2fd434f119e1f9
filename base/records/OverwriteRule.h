#pragma once

#include <cstdint>
#include <optional>

// What is known of the file being installed and of the one already there.
struct FileFacts {
    std::optional<std::uint64_t> version;   // major.minor in the high half, build.revision in the low
    std::optional<std::uint64_t> lastWrite; // FILETIME ticks
};

// Whether a file line's overwrite mode replaces an existing target:
// 0 always; 1 and 2 by version (same or newer, newer); 3 and 4 by time (same
// or later, later); 5 and 6 by version, then by time when the version test
// does not decide for replacing; anything else never. A test needs both
// facts; without them it decides nothing.
bool shouldReplace(int mode, const FileFacts& existing, const FileFacts& incoming);

// Whether the mode compares files at all (1 to 6).
inline bool isComparingMode(int mode) {
    return mode >= 1 && mode <= 6;
}

// The facts a comparing mode looks at: versions for 1, 2, 5 and 6, times for 3
// to 6. Only those are read from the files.
struct FactsNeeded {
    bool version = false;
    bool lastWrite = false;
};
FactsNeeded factsNeededBy(int mode);

// The mode in words, for a reader of the plan: "always", "same or newer
// version", ..., "never".
const char* overwriteModeText(int mode);
