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
    HWND handled = nullptr;
    std::string handledTitle;
    DWORD started = GetTickCount();
    while (WaitForSingleObject(process.hProcess, 200) == WAIT_TIMEOUT) {
        if (GetTickCount() - started > kTimeLimit) {
            std::fprintf(stderr, "demo: setup.exe did not end in time\n");
            TerminateProcess(process.hProcess, 1);
            return 1;
        }
        HWND dialog = activeDialog(process.dwProcessId);
        if (!dialog || (dialog == handled && textOf(dialog) == handledTitle))
            continue;
        // Let the page and the background paint; the progress page does not
        // stay long enough for that.
        Sleep(GetDlgItem(dialog, IDC_PROGRESS) ? 100 : 700);
        if (activeDialog(process.dwProcessId) != dialog)
            continue;
        std::string title = textOf(dialog);
        saveScreen(shots + "\\" + fileNameOf(++shot, title));
        std::printf("demo: %s\n", title.c_str());
        std::fflush(stdout);
        if (answer(dialog)) {
            handled = dialog;
            handledTitle = title;
        }
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // The finish page starts the application: show it, then close it.
    for (int tries = 0; tries < 50; ++tries) {
        HWND application = FindWindowA(nullptr, "Trayvik");
        if (application) {
            Sleep(700);
            saveScreen(shots + "\\" + fileNameOf(++shot, "Trayvik"));
            std::printf("demo: the installed application started: Trayvik\n");
            PostMessageA(application, WM_CLOSE, 0, 0);
            break;
        }
        Sleep(200);
    }
    std::printf("demo: setup.exe ended with exit code %lu\n", exitCode);
    return static_cast<int>(exitCode);
}
