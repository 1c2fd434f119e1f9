#include "wizard/DialogPage.h"

#include "core/SetupContext.h"

void DialogPage::setTitle(HWND window, const char* variable) {
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(context.getVariable(variable).c_str()));
}
