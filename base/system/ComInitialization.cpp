#include "base/system/ComInitialization.h"

#include <windows.h>

#include <atomic>

namespace {

// The thread whose ComOnDemand lives, which any thread may ask for, and what
// its initialisation gave, which only that thread reads or writes.
std::atomic<DWORD> demandingThread{0};
bool initialised = false;
HRESULT outcome = S_OK;

} // namespace

ComOnDemand::ComOnDemand() {
    demandingThread = GetCurrentThreadId();
    initialised = false;
}

ComOnDemand::~ComOnDemand() {
    if (initialised && SUCCEEDED(outcome))
        CoUninitialize();
    demandingThread = 0;
    initialised = false;
}

bool ensureCom() {
    if (demandingThread != GetCurrentThreadId())
        return true;
    if (!initialised) {
        outcome = CoInitialize(nullptr);
        initialised = true;
    }
    return SUCCEEDED(outcome);
}
