/*
 * ViewerWait blocks on the viewer's process and, when the stop event could be made, on that event
 * too; ReadmeWatcher runs it on a thread of its own from construction.
 */
#include "setup/app/ReadmeWatcher.h"

#include "setup/logic/WizardMessages.h"

ViewerWait::ViewerWait(HWND mainWindow, KernelHandle viewerProcess)
    : mainWindow(mainWindow), viewerProcess(std::move(viewerProcess)),
      stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

void ViewerWait::run() {
    HANDLE handles[] = {viewerProcess.get(), stopEvent.get()};
    // Without the event only the process is waited for, and requestStop cannot end the wait.
    DWORD count = stopEvent ? 2 : 1;
    if (WaitForMultipleObjects(count, handles, FALSE, INFINITE) != WAIT_OBJECT_0)
        return; // stopped: the run is ending without the viewer
    PostMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(MSG_RUN_APPLICATION, 0), 0);
}

void ViewerWait::requestStop() {
    if (stopEvent)
        SetEvent(stopEvent.get());
}

ReadmeWatcher::ReadmeWatcher(HWND mainWindow, KernelHandle viewerProcess)
    : waiting(mainWindow, std::move(viewerProcess)) {
    waiting.start();
}
