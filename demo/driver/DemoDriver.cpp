// Walks the setup wizard of the demo package with its default answers, as a
// user who only presses Next would, and saves a screenshot of every window it
// meets. Then it starts the installation's uninstaller as Add/Remove Programs
// would, from the entry setup made, answers Yes and prints its result.
// Usage: DemoDriver <setup program> <screenshot folder>
// The setup program is started in its own folder.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/system/FileSystem.h"
#include "base/system/Process.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WholeFile.h"
#include "base/system/WideText.h"
#include "base/text/QuotedCommandLine.h"
#include "setup/logic/Reinstall.h"
#include "setup/wizard/ResourceIds.h"
#include "uninstall/app/UninstallResourceIds.h"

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
    std::vector<DWORD> processes;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (std::find(search->processes.begin(), search->processes.end(), owner) != search->processes.end() &&
        IsWindowVisible(window))
        search->windows.push_back(window);
    return TRUE;
}

// The process and those it started, and those they started: the uninstaller
// hands its work to a copy of itself.
std::vector<DWORD> familyOf(DWORD root) {
    std::vector<std::pair<DWORD, DWORD>> processes;
    FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = snapshot && Process32First(snapshot.get(), &entry); more;
         more = Process32Next(snapshot.get(), &entry))
        processes.emplace_back(entry.th32ProcessID, entry.th32ParentProcessID);
    std::vector<DWORD> family = {root};
    for (std::size_t next = 0; next < family.size(); ++next)
        for (const auto& [id, parent] : processes)
            if (parent == family[next] && std::find(family.begin(), family.end(), id) == family.end())
                family.push_back(id);
    return family;
}

std::string textOf(HWND window) {
    return windowText(window);
}

std::string classOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, sizeof name / sizeof name[0]);
    return narrow(name);
}

// The dialog the user would be looking at: visible and enabled.
HWND activeDialog(const std::vector<DWORD>& processes) {
    Search search{processes, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.windows)
        if (classOf(window) == "#32770" && IsWindowEnabled(window))
            return window;
    return nullptr;
}

// Has the programs paint what is still to be painted of their visible
// windows: the paint messages are sent, so they have been handled when this
// returns.
void paintNow(const std::vector<DWORD>& processes) {
    Search search{processes, {}};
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
    PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// The default answer of each window: Next, Yes to the licence, Finish, install
// over an earlier installation, no restart now.
bool answerSetup(HWND dialog) {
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

// The uninstaller: Yes to its question, OK to its result, which is printed;
// its progress window goes by itself.
bool answerUninstaller(HWND dialog) {
    if (GetDlgItem(dialog, IDC_QUESTION_TEXT)) {
        click(dialog, IDYES);
        return true;
    }
    if (GetDlgItem(dialog, IDOK)) {
        HWND text = nullptr;
        while ((text = FindWindowExW(dialog, text, L"Static", nullptr)) != nullptr)
            if (!textOf(text).empty())
                std::printf("demo: the uninstaller says: %s\n", textOf(text).c_str());
        click(dialog, IDOK);
        return true;
    }
    return GetDlgItem(dialog, IDC_PROGRESS_BAR) != nullptr;
}

// Answers every dialog of a program and the programs it started until the
// program ends, saving a screenshot of each. False when a dialog has no
// answer or the program does not end before the deadline; it is ended then.
bool walkDialogs(const StartedProgram& program, const char* name, const std::function<bool(HWND)>& answer,
                 const std::string& shots, int& shot, DWORD deadline) {
    DWORD id = GetProcessId(program.process.get());
    auto ended = [&] { return WaitForSingleObject(program.process.get(), 0) == WAIT_OBJECT_0; };
    for (;;) {
        HWND dialog = nullptr;
        waitUntil([&] { return ended() || (dialog = activeDialog(familyOf(id))) != nullptr; }, deadline);
        if (ended())
            return true;
        if (!dialog) {
            std::fprintf(stderr, "demo: %s did not end in time\n", name);
            TerminateProcess(program.process.get(), 1);
            return false;
        }
        paintNow(familyOf(id));
        // A progress window may end by itself before it could be shown.
        if (activeDialog(familyOf(id)) != dialog)
            continue;
        std::string title = textOf(dialog);
        saveScreen(shots + "\\" + fileNameOf(++shot, title));
        std::printf("demo: %s\n", title.c_str());
        std::fflush(stdout);
        // A progress window that has just ended needs no answer.
        if (!answer(dialog) && !tookClick(dialog)) {
            std::fprintf(stderr, "demo: no default answer on \"%s\"\n", title.c_str());
            TerminateProcess(program.process.get(), 1);
            return false;
        }
        // The next dialog is looked for once this one has gone or is under
        // a new one; a progress window goes by itself.
        if (!waitUntil([&] { return tookClick(dialog); }, deadline)) {
            std::fprintf(stderr, "demo: \"%s\" did not go on in time\n", title.c_str());
            TerminateProcess(program.process.get(), 1);
            return false;
        }
    }
}

// The command of the product's Add/Remove Programs entry; none without one.
std::optional<std::string> uninstallCommand(const std::string& product) {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(uninstallKeyOf(product)).c_str(), 0, KEY_QUERY_VALUE, key.receive()) !=
        ERROR_SUCCESS)
        return std::nullopt;
    wchar_t value[MAX_PATH * 2] = {};
    DWORD size = sizeof value - sizeof value[0];
    if (RegQueryValueExW(key.get(), L"UninstallString", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return narrow(value);
}

void printInstallation(const std::string& folder) {
    std::printf("demo: installed in %s:\n", folder.c_str());
    WIN32_FIND_DATAW found;
    FindHandle search(FindFirstFileW(widen(folder + "\\*").c_str(), &found));
    for (BOOL more = static_cast<bool>(search); more; more = FindNextFileW(search.get(), &found)) {
        const std::string name = narrow(found.cFileName);
        if (name != "." && name != "..")
            std::printf("  %s\n", name.c_str());
    }
    std::printf("demo: setup.log:\n");
    if (std::optional<std::string> log = readWholeFile(folder + "\\setup.log")) {
        std::string text = *log;
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            std::printf("  %s\n", line.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: DemoDriver <setup program> <screenshot folder>\n");
        return 2;
    }
    std::string program = argv[1], shots = argv[2];
    ProgramStart setupStart;
    setupStart.command = quotedCommandLine(program, "");
    setupStart.folder = program.substr(0, program.find_last_of('\\'));
    StartedProgram setup = startProgram(setupStart);
    if (!setup.started) {
        std::fprintf(stderr, "demo: cannot start %s\n", setupStart.command.c_str());
        return 1;
    }

    int shot = 0;
    DWORD deadline = GetTickCount() + kTimeLimit;
    if (!walkDialogs(setup, "setup.exe", answerSetup, shots, shot, deadline))
        return 1;
    DWORD exitCode = exitCodeOf(setup.process).value_or(1);
    std::printf("demo: setup.exe ended with exit code %lu\n", exitCode);

    // The finish page starts the application: show it, then close it, and
    // wait until it has ended, as its file is to be removed.
    HWND application = nullptr;
    waitUntil(
        [&] {
            application = FindWindowW(nullptr, L"Trayvik");
            return application && IsWindowVisible(application);
        },
        GetTickCount() + 20000);
    if (application && IsWindowVisible(application)) {
        DWORD applicationId = 0;
        GetWindowThreadProcessId(application, &applicationId);
        KernelHandle running(OpenProcess(SYNCHRONIZE, FALSE, applicationId));
        paintNow({applicationId});
        saveScreen(shots + "\\" + fileNameOf(++shot, "Trayvik"));
        std::printf("demo: the installed application started: Trayvik\n");
        PostMessageW(application, WM_CLOSE, 0, 0);
        if (running)
            WaitForSingleObject(running.get(), 20000);
    }
    if (exitCode != 0)
        return static_cast<int>(exitCode);

    // The uninstaller, as Add/Remove Programs starts it.
    std::optional<std::string> command = uninstallCommand("Trayvik");
    if (!command) {
        std::fprintf(stderr, "demo: setup made no Add/Remove Programs entry for Trayvik\n");
        return 1;
    }
    UninstallerStart uninstall = uninstallerStart(*command, [](const std::string& path) { return fileExists(path); });
    printInstallation(uninstall.folder);
    std::printf("demo: starting the uninstaller of the Add/Remove Programs entry: %s\n", command->c_str());
    ProgramStart uninstallStart;
    uninstallStart.command = uninstall.commandLine;
    uninstallStart.folder = uninstall.folder;
    StartedProgram uninstaller = startProgram(uninstallStart);
    if (!uninstaller.started) {
        std::fprintf(stderr, "demo: cannot start %s\n", uninstall.commandLine.c_str());
        return 1;
    }
    DWORD uninstallerId = GetProcessId(uninstaller.process.get());
    if (!walkDialogs(uninstaller, "uninstall.exe", answerUninstaller, shots, shot, GetTickCount() + kTimeLimit))
        return 1;
    DWORD uninstallCode = exitCodeOf(uninstaller.process).value_or(1);
    // Its working copy removes the uninstaller's own file once it has ended.
    waitUntil([&] { return familyOf(uninstallerId).size() == 1; }, GetTickCount() + 20000);
    std::printf("demo: uninstall.exe ended with exit code %lu\n", uninstallCode);
    return static_cast<int>(uninstallCode);
}
