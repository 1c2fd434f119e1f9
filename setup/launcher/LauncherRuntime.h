#pragma once

// What the launcher has in place of the C++ runtime it is linked without
// (LauncherRuntime.cpp): memory from the process heap, and an end of the
// program, with a box, where the library would throw. Out of memory is the
// one such end a user may meet; the others would be faults of the launcher.

// Whether those ends show a box: not in a quiet run, which a deployment tool
// waits for with nobody to press a button.
void showFailureBoxes(bool shown);
