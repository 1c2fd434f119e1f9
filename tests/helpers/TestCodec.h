#pragma once

#include "base/text/TextCodec.h"

// The code pages of the machine the tests run on: Windows' own under Wine,
// the C library's natively, both with 1252 as the system's.
const TextCodec& testCodec();
