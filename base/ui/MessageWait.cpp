#include "base/ui/MessageWait.h"

void waitAnsweringSentMessages(HANDLE object) {
    // Peeking with PM_QS_SENDMESSAGE delivers the sent messages waiting and
    // removes nothing that was posted.
    while (MsgWaitForMultipleObjects(1, &object, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
