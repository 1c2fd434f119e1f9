/*
 * Holds the process-wide instance handle, setup context and reboot flag behind plain accessors;
 * only the reboot flag is atomic, because only it crosses threads.
 */
#include "ProcessValues.h"

#include <atomic>

namespace {
HINSTANCE theInstance = nullptr;
SetupContext* theContext = nullptr;
std::atomic<bool> theRebootNeeded{false};
} // namespace

HINSTANCE instanceHandle() { return theInstance; }
void setInstanceHandle(HINSTANCE instance) { theInstance = instance; }

SetupContext* setupContext() { return theContext; }
void setSetupContext(SetupContext* context) { theContext = context; }

bool rebootNeeded() { return theRebootNeeded.load(); }
void setRebootNeeded(bool needed) { theRebootNeeded.store(needed); }
