#pragma once

#include "base/system/WinException.h"

#include <new>

// What the allocator throws when memory runs out: a std::bad_alloc, as C++
// requires of a new-handler, that carries the "Out of memory" WinException the
// user is shown.
struct OutOfMemoryError : std::bad_alloc {
    OutOfMemoryError() : error("Out of memory") {}
    const char* what() const noexcept override { return error.message; }

    WinException error;
};

[[noreturn]] void outOfMemoryHandler();

// Installs outOfMemoryHandler as the allocator's failure handler.
void installOutOfMemoryHandler();
