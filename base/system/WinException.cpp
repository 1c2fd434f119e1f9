/*
 * Builds a WinException from the calling thread's last-error code.
 */
#include "base/system/WinException.h"

#include <windows.h>

WinException::WinException(const char* message) : code(GetLastError()), message(message) {}
