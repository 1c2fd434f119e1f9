#pragma once

#include <windows.h>

#include "support/Thread.h"

// Waits on its own thread for the readme viewer to end, then posts
// WM_COMMAND MSG_RUN_APPLICATION to the main window. Destroying the watcher
// stops the wait and joins the thread, so nothing it touches outlives it.
class ReadmeWatcher : public thread::Thread {
public:
    // Takes over the viewer's process handle.
    ReadmeWatcher(HWND mainWindow, HANDLE viewerProcess);
    ~ReadmeWatcher() override;

    void run() override;
    void startWatching();

private:
    HWND mainWindow;
    HANDLE viewerProcess;
    HANDLE stopEvent;
    bool watching = false;
};
