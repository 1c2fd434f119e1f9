#pragma once

#include <windows.h>

// Waits until the object (a thread, a process) is signalled while answering
// the messages other threads send to this thread's windows, so that a thread
// that reports to them through SendMessage is never stuck while this one
// waits for it. Posted messages stay in the queue.
void waitAnsweringSentMessages(HANDLE object);
