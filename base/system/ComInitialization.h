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
