/*
 * Gives the system's codec on Windows, and otherwise a single shared iconv codec.
 */
#include "helpers/TestCodec.h"

#ifdef _WIN32
#include "base/system/WideText.h"

const TextCodec& testCodec() {
    return systemCodec();
}
#else
#include "base/text/IconvCodec.h"

const TextCodec& testCodec() {
    static const IconvCodec codec;
    return codec;
}
#endif
