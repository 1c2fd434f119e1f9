/*
 * Runs one function on a system thread that begins suspended, so nothing runs until start. join
 * and the destructor both wait for the thread to end.
 */
#include "base/system/Thread.h"

#include <process.h>

namespace thread {

Thread::Thread(std::function<void()> body) : body(std::move(body)) {
    // Suspended creation keeps entry from running before start or join resumes the thread.
    handle.reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, entry, this, CREATE_SUSPENDED, nullptr)));
    if (!handle) {
        throw Error{"Can't create thread."};
    }
}

Thread::~Thread() {
    join();
}

DWORD Thread::start() {
    if (started) {
        throw Error{"Thread can be started only once."};
    }
    started = true;
    DWORD previous = ResumeThread(handle.get());
    if (previous == static_cast<DWORD>(-1)) {
        throw Error{"Thread can not be started."};
    }
    return previous;
}

void Thread::join() {
    if (!started) {
        started = true;
        // An unstarted thread is resumed only so that it can end. cancelled makes entry skip the
        // body.
        cancelled = true;
        ResumeThread(handle.get());
    }
    WaitForSingleObject(handle.get(), INFINITE);
}

unsigned __stdcall Thread::entry(void* self) {
    auto* thread = static_cast<Thread*>(self);
    try {
        if (!thread->cancelled && thread->body) {
            thread->body();
        }
    } catch (...) {
        // A worker reports its outcome by its own means; an exception must not
        // end the process.
    }
    _endthreadex(0);
    return 0;
}

void sleep(DWORD milliseconds) {
    Sleep(milliseconds);
}

} // namespace thread
