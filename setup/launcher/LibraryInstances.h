#pragma once

// Given to every file of the launcher before anything else (CMakeLists.txt).
// The C++ library declares its strings' members as instantiated in its own
// binary, which the launcher does not link: without those declarations each
// file instantiates what it uses itself, compiled as the launcher is,
// without exceptions.
#include <bits/c++config.h>

#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE 0
