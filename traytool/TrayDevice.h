#pragma once

// Sends a command string to the multimedia command interface. winmm.dll is
// loaded by name at the first call; the answer is not read and failures are
// not reported.
void sendTrayCommand(const char* command);
