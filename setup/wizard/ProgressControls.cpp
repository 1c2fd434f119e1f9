/*
 * Bridges the installer's thread and the page's: each observer call stores the newest position or
 * text under the mutex, and showReported, on the page's thread, takes them and shows them.
 */
#include "setup/wizard/ProgressControls.h"

#include "base/system/WideText.h"
#include "setup/logic/WizardMessages.h"

#include <commctrl.h>

void ProgressControls::progressRange(int steps) {
    SendMessageW(progressBar, PBM_SETRANGE32, 0, steps);
    reportPosition(0);
}

void ProgressControls::stepDone() {
    reportPosition(position + 1);
}

void ProgressControls::showStatus(const std::string& text) {
    std::lock_guard<std::mutex> lock(guard);
    reportedText = text;
    textReported = true;
}

void ProgressControls::reportPosition(int newPosition) {
    // position belongs to the installer's thread alone, so it is set without the lock.
    position = newPosition;
    std::lock_guard<std::mutex> lock(guard);
    reportedPosition = newPosition;
    positionReported = true;
}

// The paths are in the system's code page, as the ANSI functions take them.
void ProgressControls::showReported() {
    std::unique_lock<std::mutex> lock(guard);
    const bool showText = textReported, showPosition = positionReported;
    const std::wstring text = showText ? widen(reportedText) : std::wstring();
    const int shownPosition = reportedPosition;
    textReported = positionReported = false;
    // The lock is released before the messages are sent, so the installer never waits while the
    // controls repaint.
    lock.unlock();
    if (showText) {
        SendMessageW(statusLine, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (showPosition) {
        SendMessageW(progressBar, PBM_SETPOS, static_cast<WPARAM>(shownPosition), 0);
    }
}

void ProgressControls::undoStarted(int steps) {
    showStatus(undoingText);
    undoFrom = position;
    undoSteps = steps;
    undone = 0;
    if (steps == 0) {
        reportPosition(0);
    }
}

void ProgressControls::stepUndone() {
    ++undone;
    const int left =
        undoSteps > 0 ? undoFrom - static_cast<int>(static_cast<long long>(undoFrom) * undone / undoSteps) : 0;
    reportPosition(left);
}

void ProgressControls::recordsDone() {
    ShowWindow(page, SW_HIDE);
}

void ProgressControls::finished() {
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(MSG_INSTALL_DONE, 0), 0);
}
