#pragma once

#include "base/system/Thread.h"
#include "uninstall/logic/RemovalPlan.h"
#include "uninstall/removal/Remover.h"

#include <exception>
#include <vector>

// A removal's steps carried out on a thread of its own, so that the window
// that shows its progress and asks its questions keeps answering. It reports
// through the observer only, finished once at the end however it ended.
class Removal {
public:
    Removal(Remover& remover, const std::vector<RemovalStep>& steps, RemovalObserver& observer)
        : remover(remover), steps(steps), observer(observer) {}

    void run();
    // Nothing stops a removal half-way: that would leave the installation
    // broken without a way to finish it.
    void requestStop() {}
    // What ended the removal early, if anything did; read it once the
    // removal has finished.
    std::exception_ptr failure() const { return ended; }

private:
    Remover& remover;
    const std::vector<RemovalStep>& steps;
    RemovalObserver& observer;
    std::exception_ptr ended;
};

// The removal on its own thread; its end waits for the thread. The observer's
// calls come on that thread: an owner whose observer sends to its windows
// waits for the thread while it answers them (waitAnsweringSentMessages).
using RemovalThread = thread::Worker<Removal>;
