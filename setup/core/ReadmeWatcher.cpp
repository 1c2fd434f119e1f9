/*
 * Runs the wait on a thread of its own and tears it down in the destructor. The stop event is
 * signalled and the thread joined before the handles the thread waits on are closed.
 */
#include "core/ReadmeWatcher.h"

#include "core/Messages.h"

ReadmeWatcher::ReadmeWatcher(HWND mainWindow, HANDLE viewerProcess)
    : mainWindow(mainWindow), viewerProcess(viewerProcess), stopEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

ReadmeWatcher::~ReadmeWatcher() {
    if (watching) {
        SetEvent(stopEvent);
        WaitForSingleObject(nativeHandle(), INFINITE);
    }
    if (viewerProcess)
        CloseHandle(viewerProcess);
    if (stopEvent)
        CloseHandle(stopEvent);
}

void ReadmeWatcher::startWatching() {
    start();
    watching = true;
}

void ReadmeWatcher::run() {
    HANDLE handles[] = {viewerProcess, stopEvent};
    // Without a stop event only the viewer is waited on, so the destructor's join lasts until the
    // viewer ends.
    DWORD count = stopEvent ? 2 : 1;
    if (WaitForMultipleObjects(count, handles, FALSE, INFINITE) != WAIT_OBJECT_0)
        return; // stopped: the run is ending without the viewer
    PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(MSG_RUN_APPLICATION, 0), 0);
}
