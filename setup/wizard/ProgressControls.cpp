#include "setup/wizard/ProgressControls.h"

#include "base/system/WideText.h"
#include "setup/logic/WizardMessages.h"

#include <commctrl.h>

void ProgressControls::progressRange(int steps) {
    SendMessageW(progressBar, PBM_SETRANGE32, 0, steps);
    SendMessageW(progressBar, PBM_SETSTEP, 1, 0);
}

void ProgressControls::stepDone() {
    SendMessageW(progressBar, PBM_STEPIT, 0, 0);
}

// The paths are in the system's code page, as the ANSI functions take them.
void ProgressControls::showStatus(const std::string& text) {
    SendMessageW(statusLine, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(widen(text).c_str()));
}

void ProgressControls::undoStarted(int steps) {
    showStatus(undoingText);
    undoFrom = static_cast<int>(SendMessageW(progressBar, PBM_GETPOS, 0, 0));
    undoSteps = steps;
    undone = 0;
    if (steps == 0) {
        SendMessageW(progressBar, PBM_SETPOS, 0, 0);
    }
}

void ProgressControls::stepUndone() {
    ++undone;
    const int left =
        undoSteps > 0 ? undoFrom - static_cast<int>(static_cast<long long>(undoFrom) * undone / undoSteps) : 0;
    SendMessageW(progressBar, PBM_SETPOS, left, 0);
}

void ProgressControls::recordsDone() {
    ShowWindow(page, SW_HIDE);
}

void ProgressControls::finished() {
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(MSG_INSTALL_DONE, 0), 0);
}
