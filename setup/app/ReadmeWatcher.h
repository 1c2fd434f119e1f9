#pragma once

#include <windows.h>

#include "base/system/Thread.h"
#include "base/system/UniqueHandle.h"

// Waits for the readme viewer to end, then posts WM_COMMAND
// MSG_RUN_APPLICATION to the main window; a stop ends the wait without it.
class ViewerWait {
public:
    ViewerWait(HWND mainWindow, KernelHandle viewerProcess);

    void run();
    void requestStop();

private:
    HWND mainWindow;
    KernelHandle viewerProcess;
    KernelHandle stopEvent;
};

// The wait on a thread of its own, started when made. Destroying the watcher
// stops the wait and joins the thread, so nothing it touches outlives it.
class ReadmeWatcher {
public:
    ReadmeWatcher(HWND mainWindow, KernelHandle viewerProcess);

private:
    thread::Worker<ViewerWait> waiting;
};
