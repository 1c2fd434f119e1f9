#include "base/system/Thread.h"

#include <process.h>

namespace thread {

Thread::Thread(Runnable* task) : task(task) {
    handle.reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, body, this, CREATE_SUSPENDED, nullptr)));
    if (!handle) {
        throw Error("Can't create thread.");
    }
}

Thread::~Thread() {
    join();
}

void Thread::run() {
    if (task) {
        task->run();
    }
}

DWORD Thread::start() {
    if (started) {
        throw Error("Thread can be started only once.");
    }
    started = true;
    DWORD previous = ResumeThread(handle.get());
    if (previous == static_cast<DWORD>(-1)) {
        throw Error("Thread can not be started.");
    }
    return previous;
}

void Thread::join() {
    if (!started) {
        started = true;
        cancelled = true;
        ResumeThread(handle.get());
    }
    WaitForSingleObject(handle.get(), INFINITE);
}

unsigned __stdcall Thread::body(void* self) {
    auto* thread = static_cast<Thread*>(self);
    try {
        if (!thread->cancelled) {
            thread->run();
        }
    } catch (...) {
        // A worker reports its outcome by its own means; an exception must not
        // end the process.
    }
    _endthreadex(0);
    return 0;
}

bool sleep(DWORD milliseconds) {
    Sleep(milliseconds);
    return true;
}

} // namespace thread
