/* Stands in for the desktop's shell: its window becomes the desktop's shell
   window, and it runs until that window is closed. It ends at once with 1
   when its window cannot be the shell window (the desktop has one already). */
#include <windows.h>

static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    /* The headers do not declare it. */
    typedef BOOL(WINAPI * SetShellWindowFunction)(HWND);
    SetShellWindowFunction setShellWindow =
        (SetShellWindowFunction)(void (*)(void))GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetShellWindow");
    WNDCLASSW windowClass;
    HWND window;
    MSG message;
    (void)previous;
    (void)commandLine;
    (void)show;

    ZeroMemory(&windowClass, sizeof(windowClass));
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"SetupTestShell";
    RegisterClassW(&windowClass);
    window = CreateWindowExW(0, L"SetupTestShell", L"Shell stand-in", WS_POPUP, 0, 0, 1, 1, NULL, NULL, instance, NULL);
    if (!window || !setShellWindow || !setShellWindow(window)) {
        return 1;
    }
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
