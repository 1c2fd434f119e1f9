#pragma once

#include <windows.h>

#include "base/system/Thread.h"
#include "base/system/UniqueHandle.h"

// Waits on its own thread for the readme viewer to end, then posts
// WM_COMMAND MSG_RUN_APPLICATION to the main window. Destroying the watcher
// stops the wait and joins the thread, so nothing it touches outlives it.
class ReadmeWatcher : public thread::Thread {
public:
    ReadmeWatcher(HWND mainWindow, KernelHandle viewerProcess);
    ~ReadmeWatcher() override;

    void run() override;

private:
    HWND mainWindow;
    KernelHandle viewerProcess;
    KernelHandle stopEvent;
};
