#pragma once

#include <objbase.h>

// COM on the calling thread for the object's lifetime: initialised when made,
// uninitialised when it goes, whenever the initialisation counted (S_OK, or
// S_FALSE for a thread that had COM already).
class ComInitialization {
public:
    ComInitialization() : outcome(CoInitialize(nullptr)) {}
    ~ComInitialization() {
        if (SUCCEEDED(outcome))
            CoUninitialize();
    }
    ComInitialization(const ComInitialization&) = delete;
    ComInitialization& operator=(const ComInitialization&) = delete;

    HRESULT result() const { return outcome; }
    bool ready() const { return SUCCEEDED(outcome); }

private:
    HRESULT outcome;
};

// COM on the thread that makes the object, from the first ensureCom() on that
// thread to the object's end: for a thread that needs COM only for a few shell
// calls (a folder browser, opening a document), which would otherwise pay for
// COM's start (tens of milliseconds under Wine) before its first window. One
// such object at a time in a program.
class ComOnDemand {
public:
    ComOnDemand();
    ~ComOnDemand();
    ComOnDemand(const ComOnDemand&) = delete;
    ComOnDemand& operator=(const ComOnDemand&) = delete;
};

// Initialises COM on the calling thread when a ComOnDemand of this thread
// waits for it. False only when that initialisation failed; on any other
// thread it does nothing and answers true, as COM is then the thread's own
// affair.
bool ensureCom();
