#pragma once

#include <windows.h>

#include "base/system/UniqueHandle.h"

#include <atomic>

namespace thread {

// What the thread wrapper throws: two static texts, owned by nobody.
struct GenericError {
    const char* className;
    const char* message;
};

// Something with work to do on a thread.
class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;
};

// A system thread, created suspended, that runs `run` once started. Nothing a
// run throws leaves the thread. The object owns the thread: destroying it
// waits until the thread has ended (a thread that was never started ends
// without running). A derived class whose run uses its own members calls
// join() in its destructor, before those members go.
class Thread {
public:
    struct Error : GenericError {
        explicit Error(const char* message) : GenericError{"class Thread", message} {}
    };

    // Throws Error "Can't create thread." when no thread could be made.
    explicit Thread(Runnable* task = nullptr);
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // The default runs the task, when there is one.
    virtual void run();

    // Lets the thread begin; returns the previous suspend count. Throws Error
    // on a second call, and when the thread cannot be resumed.
    DWORD start();

    // Waits until the thread has ended; a thread never started ends at once
    // without running.
    void join();

    HANDLE nativeHandle() const { return handle.get(); }

private:
    static unsigned __stdcall body(void* self);

    Runnable* task;
    bool started = false;
    std::atomic<bool> cancelled{false};
    KernelHandle handle;
};

// Pauses the calling thread; always true.
bool sleep(DWORD milliseconds);

} // namespace thread
