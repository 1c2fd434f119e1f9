#pragma once

#include "base/system/Thread.h"
#include "uninstall/logic/RemovalPlan.h"
#include "uninstall/removal/Remover.h"

#include <windows.h>

#include <exception>
#include <vector>

// Posted to the window once the removal is over.
constexpr UINT MSG_REMOVAL_DONE = WM_APP + 1;

// The removal on a thread of its own, so that the window that shows its
// progress and asks its questions keeps answering. It talks to the window
// only through the observer, and posts MSG_REMOVAL_DONE when it is over.
class RemovalThread : public thread::Thread {
public:
    RemovalThread(Remover& remover, const std::vector<RemovalStep>& steps, RemovalObserver& observer, HWND window);
    ~RemovalThread() override;

    void run() override;

    // Starts the removal.
    void begin();
    // Waits until the thread has ended while answering what the thread
    // sends to the windows of the calling thread; at once when it was never
    // started.
    void finish();
    // What ended the removal early, if anything did.
    std::exception_ptr failure() const { return ended; }

private:
    Remover& remover;
    const std::vector<RemovalStep>& steps;
    RemovalObserver& observer;
    HWND window;
    bool begun = false;
    std::exception_ptr ended;
};
