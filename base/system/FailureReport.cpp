/*
 * Turns the exception being handled into a message box text by rethrowing it and letting the first
 * matching catch build the text. reportCurrentException then shows that text.
 */
#include "base/system/FailureReport.h"

#include "base/failure/FileException.h"
#include "base/system/OutOfMemory.h"
#include "base/system/WideText.h"
#include "base/system/WinException.h"

#include <windows.h>

FailureMessage describeCurrentException() {
    try {
        // Rethrowing with no operand needs an exception being handled; outside a catch block the
        // language calls std::terminate.
        throw;
    } catch (const WinException& e) {
        return systemFailureMessage(e.message, e.code);
    } catch (const FileException& e) {
        return fileFailureMessage(e.description(), e.fileName);
    } catch (const SetupRefusal& refusal) {
        return refusalMessage(refusal);
    } catch (const OutOfMemoryError& e) {
        return systemFailureMessage(e.error.message, e.error.code);
    } catch (const std::bad_alloc&) {
        // A plain bad_alloc carries no system code, so a WinException is built only to get a
        // message and code in the same shape as the other system failures.
        WinException outOfMemory("Out of memory");
        return systemFailureMessage(outOfMemory.message, outOfMemory.code);
    } catch (...) {
        return unknownFailureMessage();
    }
}

void reportCurrentException() {
    FailureMessage message = describeCurrentException();
    messageBox(nullptr, message.text, message.caption, MB_ICONWARNING);
}
