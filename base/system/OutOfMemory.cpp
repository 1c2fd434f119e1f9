/*
 * Makes a failed allocation throw OutOfMemoryError once installOutOfMemoryHandler has run.
 */
#include "base/system/OutOfMemory.h"

void outOfMemoryHandler() {
    throw OutOfMemoryError();
}

void installOutOfMemoryHandler() {
    std::set_new_handler(outOfMemoryHandler);
}
