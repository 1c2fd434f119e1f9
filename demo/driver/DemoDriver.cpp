// Walks the setup wizard of the demo package with its default answers, as a
// user who only presses Next would, and saves a screenshot of every window it
// meets. Usage: DemoDriver <package folder> <screenshot folder>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "wizard/ResourceIds.h"

namespace {

constexpr DWORD kTimeLimit = 180000;

// Polls until the condition holds or the deadline (a GetTickCount value)
// has passed; the driver waits for what it needs, never for a fixed time.
template <typename Condition> bool waitUntil(Condition condition, DWORD deadline) {
    for (;;) {
        if (condition())
            return true;
        if (static_cast<LONG>(GetTickCount() - deadline) > 0)
            return false;
        Sleep(20);
    }
}

struct Search {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window))
        search->windows.push_back(window);
    return TRUE;
}

std::string textOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string classOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The dialog the user would be looking at: visible and enabled.
HWND activeDialog(DWORD processId) {
    Search search{processId, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.windows)
        if (classOf(window) == "#32770" && IsWindowEnabled(window))
            return window;
    return nullptr;
}

// Has the program paint what is still to be painted of its visible windows:
// the paint messages are sent, so they have been handled when this returns.
void paintNow(DWORD processId) {
    Search search{processId, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.windows)
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Whether a dialog has taken a click: it has ended (hidden or destroyed) or
// put a modal window over itself (disabled).
bool tookClick(HWND dialog) {
    return !IsWindow(dialog) || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog);
}

void saveScreen(const std::string& path) {
    HDC screen = GetDC(nullptr);
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, section);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    DWORD rowBytes = ((width * 3 + 3) / 4) * 4;
    DWORD imageBytes = rowBytes * height;
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof header + sizeof info.bmiHeader;
    header.bfSize = header.bfOffBits + imageBytes;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&header, sizeof header, 1, file);
        std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, file);
        std::fwrite(bits, imageBytes, 1, file);
        std::fclose(file);
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(section);
    ReleaseDC(nullptr, screen);
}

std::string fileNameOf(int index, const std::string& title) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d-", index);
    std::string name = number;
    for (char c : title)
        name += (isalnum(static_cast<unsigned char>(c)) ? c : '-');
    return name + ".bmp";
}

void click(HWND dialog, int id) {
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// The default answer of each window: Next, Yes to the licence, Finish, install
// over an earlier installation, no restart now.
bool answer(HWND dialog) {
    for (int id : {IDC_NEXT, IDYES, IDC_FINISH, IDC_REINSTALL_NO}) {
        HWND button = GetDlgItem(dialog, id);
        if (button && IsWindowVisible(button) && IsWindowEnabled(button)) {
            click(dialog, id);
            return true;
        }
    }
    if (GetDlgItem(dialog, IDNO)) {
        click(dialog, IDNO);
        return true;
    }
    return GetDlgItem(dialog, IDC_PROGRESS) != nullptr; // the installation runs by itself
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: DemoDriver <package folder> <screenshot folder>\n");
        return 2;
    }
    std::string package = argv[1], shots = argv[2];
    std::string command = "\"" + package + "\\setup.exe\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, package.c_str(), &startup,
                        &process)) {
        std::fprintf(stderr, "demo: cannot start %s\n", command.c_str());
        return 1;
    }

    int shot = 0;
    DWORD deadline = GetTickCount() + kTimeLimit;
    auto ended = [&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; };
    for (;;) {
        HWND dialog = nullptr;
        waitUntil([&] { return ended() || (dialog = activeDialog(process.dwProcessId)) != nullptr; }, deadline);
        if (ended())
            break;
        if (!dialog) {
            std::fprintf(stderr, "demo: setup.exe did not end in time\n");
            TerminateProcess(process.hProcess, 1);
            return 1;
        }
        paintNow(process.dwProcessId);
        // The progress page may end by itself before it could be shown.
        if (activeDialog(process.dwProcessId) != dialog)
            continue;
        std::string title = textOf(dialog);
        saveScreen(shots + "\\" + fileNameOf(++shot, title));
        std::printf("demo: %s\n", title.c_str());
        std::fflush(stdout);
        if (!answer(dialog)) {
            std::fprintf(stderr, "demo: no default answer on \"%s\"\n", title.c_str());
            TerminateProcess(process.hProcess, 1);
            return 1;
        }
        // The next dialog is looked for once this one has gone or is under
        // a new one; the progress page goes by itself.
        if (!waitUntil([&] { return tookClick(dialog); }, deadline)) {
            std::fprintf(stderr, "demo: \"%s\" did not go on in time\n", title.c_str());
            TerminateProcess(process.hProcess, 1);
            return 1;
        }
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // The finish page starts the application: show it, then close it.
    HWND application = nullptr;
    waitUntil(
        [&] {
            application = FindWindowA(nullptr, "Trayvik");
            return application && IsWindowVisible(application);
        },
        GetTickCount() + 20000);
    if (application && IsWindowVisible(application)) {
        DWORD applicationId = 0;
        GetWindowThreadProcessId(application, &applicationId);
        paintNow(applicationId);
        saveScreen(shots + "\\" + fileNameOf(++shot, "Trayvik"));
        std::printf("demo: the installed application started: Trayvik\n");
        PostMessageA(application, WM_CLOSE, 0, 0);
    }
    std::printf("demo: setup.exe ended with exit code %lu\n", exitCode);
    return static_cast<int>(exitCode);
}
