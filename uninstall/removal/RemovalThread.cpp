#include "uninstall/removal/RemovalThread.h"

RemovalThread::RemovalThread(Remover& remover, const std::vector<RemovalStep>& steps, RemovalObserver& observer,
                             HWND window)
    : remover(remover), steps(steps), observer(observer), window(window) {}

RemovalThread::~RemovalThread() {
    finish();
}

void RemovalThread::run() {
    try {
        remover.run(steps, observer);
    } catch (...) {
        // The window's thread throws it once the completion arrives.
        ended = std::current_exception();
    }
    PostMessageA(window, MSG_REMOVAL_DONE, 0, 0);
}

void RemovalThread::begin() {
    start();
    begun = true;
}

void RemovalThread::finish() {
    if (!begun) {
        join();
        return;
    }
    HANDLE thread = nativeHandle();
    // Only sent messages are answered here: the completion, posted, stays in
    // the queue and goes with the window.
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    join();
}
