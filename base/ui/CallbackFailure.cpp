#include "base/ui/CallbackFailure.h"

namespace {

// Only the user interface thread runs window procedures.
std::exception_ptr held;

} // namespace

void holdFailure(std::exception_ptr failure) {
    // The first failure is the one worth reporting; what follows from it is not.
    if (!held)
        held = failure;
}

bool failureHeld() {
    return held != nullptr;
}

void rethrowHeldFailure() {
    if (!held)
        return;
    std::exception_ptr failure = held;
    held = nullptr;
    std::rethrow_exception(failure);
}
