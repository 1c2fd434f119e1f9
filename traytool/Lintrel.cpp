#include "TrayWindow.h"

namespace {

// The show command the program was started with, as the C runtime passes it
// to WinMain.
int startupShowCommand() {
    STARTUPINFOW startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
}

int run(HINSTANCE instance, int show) {
    TrayWindow tray(instance);
    HWND window = tray.handle();
    if (!window) {
        return 1;
    }
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Lets Esc press the exit button and Alt with a letter the others.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

} // namespace

// The program starts here, not in the C runtime's start-up code, which would
// be most of its code: it reads no arguments and has nothing to construct or
// destroy beyond this function. Nothing would construct a global object
// with a constructor, so there is none. The system may start the program
// with the stack aligned to four bytes only.
extern "C" __attribute__((force_align_arg_pointer)) void lintrelStart() {
    ExitProcess(static_cast<UINT>(run(GetModuleHandleW(nullptr), startupShowCommand())));
}
