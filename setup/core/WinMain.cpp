#include "ProcessValues.h"
#include "FailureReport.h"
#include "SetupContext.h"
#include "support/OutOfMemory.h"

#include <windows.h>

#include <memory>

namespace {

// Everything that can fail runs here, so that its objects are gone before the
// failure is shown.
int runSetup() {
    auto context = std::make_unique<SetupContext>();
    setSetupContext(context.get());
    // setup.log is written when the run is over; a failure to write it is
    // reported like any other.
    context->writeUninstallLog();
    setSetupContext(nullptr);
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    setInstanceHandle(instance);
    installOutOfMemoryHandler();
    try {
        return runSetup();
    } catch (...) {
        setSetupContext(nullptr);
        reportCurrentException();
        return -1;
    }
}
