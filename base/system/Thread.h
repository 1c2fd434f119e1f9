#pragma once

#include <windows.h>

#include "base/system/UniqueHandle.h"

#include <atomic>
#include <functional>
#include <utility>

namespace thread {

// A system thread, created suspended, that runs a function once started.
// Nothing the function throws leaves the thread. The object owns the thread:
// destroying it waits until the thread has ended, and a thread that was never
// started ends then without running.
class Thread final {
public:
    // What the thread wrapper throws; a static text, owned by nobody.
    struct Error {
        const char* message;
    };

    // Throws Error "Can't create thread." when no thread could be made.
    explicit Thread(std::function<void()> body);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Lets the thread begin; returns the previous suspend count. Throws Error
    // on a second call, and when the thread cannot be resumed.
    DWORD start();

    // Waits until the thread has ended; a thread never started ends at once
    // without running.
    void join();

    HANDLE nativeHandle() const { return handle.get(); }

private:
    static unsigned __stdcall entry(void* self);

    std::function<void()> body;
    bool started = false;
    std::atomic<bool> cancelled{false};
    KernelHandle handle;
};

// Work done on a thread of its own. The object holds the work and the thread
// that runs its run(); going, it asks the work to stop (requestStop) and waits
// for the thread before the work goes, so no owner has to remember either.
template <class Work> class Worker {
public:
    template <class... Arguments>
    explicit Worker(Arguments&&... arguments)
        : task(std::forward<Arguments>(arguments)...), system([this] { task.run(); }) {}
    ~Worker() {
        task.requestStop();
        system.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    DWORD start() { return system.start(); }
    void join() { system.join(); }
    HANDLE nativeHandle() const { return system.nativeHandle(); }

    Work& work() { return task; }
    const Work& work() const { return task; }
    Work* operator->() { return &task; }
    const Work* operator->() const { return &task; }

private:
    Work task;
    Thread system;
};

// Pauses the calling thread.
void sleep(DWORD milliseconds);

} // namespace thread
