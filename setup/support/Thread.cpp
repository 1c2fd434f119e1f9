/*
 * Runs a Runnable on a thread created suspended. start resumes it exactly once, and body runs the
 * task and swallows any exception before ending the thread.
 */
#include "Thread.h"

#include <process.h>

namespace thread {

Thread::Thread(Runnable* task) : task(task) {
    // Creating the thread suspended lets construction finish before body reaches this object.
    handle = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, body, this, CREATE_SUSPENDED, nullptr));
    if (!handle) {
        throw Error("Can't create thread.");
    }
}

Thread::~Thread() { CloseHandle(handle); }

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
    DWORD previous = ResumeThread(handle);
    // ResumeThread returns the previous suspend count, which is 1 on a normal first start, or -1
    // on failure.
    if (previous == static_cast<DWORD>(-1)) {
        throw Error("Thread can not be started.");
    }
    return previous;
}

unsigned __stdcall Thread::body(void* self) {
    try {
        static_cast<Thread*>(self)->run();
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
