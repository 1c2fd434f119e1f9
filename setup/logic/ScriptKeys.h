#pragma once

#include <cstddef>

// The keys of the setup script that become variables when it is read, by the
// table they are read from. Whoever reads or checks a script uses these
// tables, so that the two never disagree.

struct ScriptKey {
    const char* section;
    const char* key;
    const char* variable; // the variable the value is stored in
};

// Each read only when the switch in front of it is on.
struct SwitchedKey {
    const char* condition; // a variable read as a switch
    ScriptKey key;
};

// Stored even when empty.
extern const ScriptKey kGeneralInfo[9];
// Stored when not empty.
extern const ScriptKey kRequirements[9];
extern const ScriptKey kPageSwitches[12];
extern const SwitchedKey kWindowSettings[21];
