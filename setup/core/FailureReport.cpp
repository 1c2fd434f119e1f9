/*
 * Turns the exception being handled into a text and a caption and shows them in a warning box that
 * has no owner window. describeCurrentException rethrows the current exception to sort it by type,
 * so it may only be called while a catch block is running.
 */
#include "FailureReport.h"

#include "support/FileException.h"
#include "support/OutOfMemory.h"
#include "support/WinException.h"

#include <windows.h>

namespace {

std::string format(const char* pattern, const char* text, int number) {
    char buffer[1025] = {}; // wsprintfA writes at most 1024 characters
    wsprintfA(buffer, pattern, text, number);
    return buffer;
}

std::string format(const char* pattern, const char* first, const char* second) {
    char buffer[1025] = {};
    wsprintfA(buffer, pattern, first, second);
    return buffer;
}

// A Windows error shows as its message followed by its code under the caption "Exception";
// out-of-memory failures reuse this form.
FailureMessage describe(const WinException& e) {
    return {format("%s, Error %d", e.message, static_cast<int>(e.code)), "Exception"};
}

} // namespace

FailureMessage describeCurrentException() {
    try {
        throw;
    } catch (const WinException& e) {
        return describe(e);
    } catch (const FileException& e) {
        return {format("%s: \"%s\"", e.description(), e.fileName.c_str()), "Error"};
    } catch (const OutOfMemoryError& e) {
        return describe(e.error);
    } catch (const std::bad_alloc&) {
        return describe(WinException("Out of memory"));
    } catch (...) {
        return {"Unknown", "Exception"};
    }
}

void reportCurrentException() {
    FailureMessage message = describeCurrentException();
    MessageBoxA(nullptr, message.text.c_str(), message.caption, MB_ICONWARNING);
}
