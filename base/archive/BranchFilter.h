#pragma once

#include <cstddef>

// x86 code calls and jumps (E8, E9) with their 32-bit displacement relative to
// the next instruction: the same function called from many places has as
// many different displacements. Made absolute (the displacement plus the
// place of the call) the bytes repeat and compress better. The two functions
// are each other's inverse on any bytes, code or not.
void x86BranchesToAbsolute(unsigned char* data, std::size_t size);
void x86BranchesToRelative(unsigned char* data, std::size_t size);
