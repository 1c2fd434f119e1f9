/*
 * Runs a list of steps against the dialogs of the current thread, from a thread timer that fires
 * every 30 ms. The global `current` points at the live script. Each tick runs steps in order while
 * they succeed and stops at the first that returns false, which is retried on the next tick. After
 * the deadline, every visible dialog of the thread is ended with -2. The step factories find the
 * enabled dialog and post messages to it, so a tick returns before those messages are handled.
 */
#include "helpers/DialogScript.h"

#include "helpers/ProgramDriver.h"

namespace {

// Only one script can be live; a second constructor replaces the first one here.
DialogScript* current = nullptr;

BOOL CALLBACK collectDialog(HWND window, LPARAM found) {
    // "#32770" is the window class of dialog boxes; hidden ones are not collected.
    if (windowClass(window) == "#32770" && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

std::vector<HWND> threadDialogs() {
    std::vector<HWND> dialogs;
    EnumThreadWindows(GetCurrentThreadId(), collectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

} // namespace

DialogScript::DialogScript(std::vector<Step> steps, DWORD timeLimit)
    : steps(std::move(steps)), deadline(GetTickCount() + timeLimit) {
    current = this;
    // With no window given, the timer message comes through whatever message loop this thread
    // runs, such as a modal dialog's.
    timer = SetTimer(nullptr, 0, 30, &DialogScript::tick);
}

DialogScript::~DialogScript() {
    KillTimer(nullptr, timer);
    current = nullptr;
}

void CALLBACK DialogScript::tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogScript* script = current;
    // A step may run a nested modal loop of its own; ticks arriving there
    // must not start the next step meanwhile.
    if (!script || script->running)
        return;
    // The signed difference stays correct when the tick count wraps. For a deadline of 10, a tick
    // count of 4294967290 gives a difference of -16, so the script has not expired.
    if (static_cast<LONG>(GetTickCount() - script->deadline) > 0) {
        script->expired = true;
        for (HWND dialog : threadDialogs())
            EndDialog(dialog, -2);
        return;
    }
    script->running = true;
    while (!script->finished() && script->steps[script->next]())
        ++script->next;
    script->running = false;
}

// A dialog that is disabled behind a modal box on top of it is skipped.
HWND activeDialog() {
    for (HWND dialog : threadDialogs())
        if (IsWindowEnabled(dialog))
            return dialog;
    return nullptr;
}

DialogScript::Step clickControl(int id) {
    // Returning false when the dialog or the control is not there yet makes the tick retry this
    // step later.
    return [id] {
        HWND dialog = activeDialog();
        if (!dialog || !GetDlgItem(dialog, id))
            return false;
        PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
        return true;
    };
}

DialogScript::Step pressKey(WPARAM key) {
    return [key] {
        HWND dialog = activeDialog();
        if (!dialog)
            return false;
        HWND focus = GetFocus();
        HWND target = focus && (focus == dialog || IsChild(dialog, focus)) ? focus : dialog;
        PostMessageW(target, WM_KEYDOWN, key, 0);
        // In lParam 0xC0000000, bits 30 and 31 mark the key as previously down and now being
        // released, as a real key-up has them.
        PostMessageW(target, WM_KEYUP, key, 0xC0000000);
        return true;
    };
}

DialogScript::Step closeBox() {
    return postToDialog(WM_SYSCOMMAND, SC_CLOSE, 0);
}

DialogScript::Step postToDialog(UINT message, WPARAM wParam, LPARAM lParam) {
    return [=] {
        HWND dialog = activeDialog();
        if (!dialog)
            return false;
        PostMessageW(dialog, message, wParam, lParam);
        return true;
    };
}

DialogScript::Step waitForDialog(const std::string& title) {
    // Succeeds only once the enabled dialog's title matches, which holds the steps after it until
    // that dialog appears.
    return [title] {
        HWND dialog = activeDialog();
        return dialog && windowText(dialog) == title;
    };
}
