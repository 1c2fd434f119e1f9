#pragma once

#include <exception>

// A C++ exception must not unwind through the system's code that calls a
// window or dialog procedure: the 32-bit build cannot unwind through those
// frames at all. The procedures catch what their handlers throw and hold it
// here; the modal loops end, and the message loop of the entry point throws
// it again, where it is reported like any other failure.
void holdFailure(std::exception_ptr failure);
bool failureHeld();
// Throws the held failure, if any, and forgets it.
void rethrowHeldFailure();
