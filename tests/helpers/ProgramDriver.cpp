/*
 * Starts and drives the programs under test. RunningProgram owns a started process and polls for
 * its top-level windows. Free functions find windows among a list of process ids, read dialog
 * controls and press buttons. runConsoleProgram runs a console program to its end and catches its
 * standard output and standard error in temporary files. Each window search passes a search record
 * by address through EnumWindows' or EnumChildWindows' LPARAM, and the callback fills it in.
 * Presses are posted, not sent, so a test waits with waitUntilTaken or waitForPostedMessages
 * before it reads the dialog's new state.
 */
#include "ProgramDriver.h"
#include "TestFiles.h"
#include "base/system/WholeFile.h"
#include "base/system/WideText.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <utility>

// Only the program path is quoted; the arguments go onto the command line as given, so the caller
// must quote them. A failed start throws with the system's error number.
RunningProgram::RunningProgram(const std::string& program, const std::string& arguments,
                               const std::string& workingFolder) {
    std::string commandLine = "\"" + program + "\"";
    if (!arguments.empty()) {
        commandLine += " " + arguments;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    // CreateProcessW may write into the command-line buffer, so it gets this writable copy rather
    // than a constant string.
    std::wstring wideLine = widen(commandLine);
    const std::wstring folder = widen(workingFolder);
    // An empty working folder passes null, which starts the program in this process's current
    // folder.
    if (!CreateProcessW(widen(program).c_str(), wideLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        throw std::runtime_error("cannot start " + program + ", error " + std::to_string(GetLastError()));
    }
}

// Kills the program before closing the handles, so a program still running when a test fails or
// throws ends with the object.
RunningProgram::~RunningProgram() {
    kill();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// A zero wait returns WAIT_TIMEOUT only while the process runs, so a program that has ended is
// left alone. A running one is ended with code 99, and the wait of up to 5 seconds lets it finish
// ending before the handles are closed.
void RunningProgram::kill() {
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, 5000);
    }
}

// When the wait times out or fails, exitCode keeps the value it had.
bool RunningProgram::waitForExit(DWORD milliseconds, DWORD& exitCode) {
    if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0) {
        return false;
    }
    GetExitCodeProcess(process.hProcess, &exitCode);
    return true;
}

namespace {

// The record that matchWindow gets through EnumWindows' LPARAM; found stays null until a window
// passes every test.
struct WindowSearch {
    const std::vector<DWORD>* processes;
    const char* className;
    std::function<bool(HWND)> captionMatches;
    Wanted wanted;
    HWND found;
};

// Returning FALSE stops the enumeration. The window found is the first in EnumWindows' order that
// passes the owner, visibility, enabled, class and caption tests. The class is compared exactly,
// case included.
BOOL CALLBACK matchWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (std::find(search->processes->begin(), search->processes->end(), owner) == search->processes->end() ||
        !IsWindowVisible(window)) {
        return TRUE;
    }
    if (search->wanted == Wanted::Usable && !IsWindowEnabled(window)) {
        return TRUE;
    }
    if (search->className && windowClass(window) != search->className) {
        return TRUE;
    }
    if (!search->captionMatches(window)) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

HWND findWindow(const std::vector<DWORD>& processes, const char* className, std::function<bool(HWND)> captionMatches,
                Wanted wanted) {
    WindowSearch search = {&processes, className, std::move(captionMatches), wanted, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct ChildSearch {
    HWND parent;
    const char* className;
    std::vector<HWND> found;
};

// The class name is compared without regard to case, so "static" and "Static" both match, unlike
// the exact comparison in matchWindow.
BOOL CALLBACK collectChild(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<ChildSearch*>(parameter);
    // EnumChildWindows walks grandchildren too; only direct children count.
    if (GetParent(window) == search->parent &&
        (!search->className || lstrcmpiW(widen(windowClass(window)).c_str(), widen(search->className).c_str()) == 0)) {
        search->found.push_back(window);
    }
    return TRUE;
}

} // namespace

// A null caption matches any window; otherwise the caption must equal the window's UTF-8 text
// exactly.
HWND findWindowOf(const std::vector<DWORD>& processes, const char* className, const char* caption, Wanted wanted) {
    return findWindow(
        processes, className, [caption](HWND window) { return !caption || windowText(window) == caption; }, wanted);
}

HWND findWindowOf(const std::vector<DWORD>& processes, const char* className, const std::wstring& caption,
                  Wanted wanted) {
    return findWindow(
        processes, className, [&caption](HWND window) { return wideWindowText(window) == caption; }, wanted);
}

template <typename Caption>
HWND RunningProgram::waitForCaption(const char* className, const Caption& caption, DWORD milliseconds,
                                    Wanted wanted) const {
    // Polls every 50 ms. The unsigned difference of tick counts stays right when GetTickCount
    // wraps. The loop also stops as soon as the program has ended, since no new window of it can
    // appear.
    DWORD start = GetTickCount();
    for (;;) {
        HWND found = findWindowOf({process.dwProcessId}, className, caption, wanted);
        if (found) {
            return found;
        }
        if (GetTickCount() - start > milliseconds || WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) {
            return nullptr;
        }
    }
}

HWND RunningProgram::waitForWindow(const char* className, const char* caption, DWORD milliseconds,
                                   Wanted wanted) const {
    return waitForCaption(className, caption, milliseconds, wanted);
}

HWND RunningProgram::waitForWindow(const char* className, const std::wstring& caption, DWORD milliseconds,
                                   Wanted wanted) const {
    return waitForCaption(className, caption, milliseconds, wanted);
}

std::string windowClass(HWND window) {
    // A class name longer than the 256-character buffer is cut short.
    wchar_t buffer[256] = {};
    GetClassNameW(window, buffer, sizeof buffer / sizeof buffer[0]);
    return narrow(buffer);
}

std::vector<HWND> childWindows(HWND parent, const char* className) {
    ChildSearch search = {parent, className, {}};
    EnumChildWindows(parent, collectChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

// The texts of the dialog's static controls that are not empty, read by the
// reader given.
template <typename Text> std::vector<Text> nonEmptyStaticTexts(HWND dialog, Text (*read)(HWND)) {
    std::vector<Text> texts;
    for (HWND child : childWindows(dialog, "Static")) {
        Text text = read(child);
        if (!text.empty()) {
            texts.push_back(text);
        }
    }
    return texts;
}

} // namespace

std::vector<std::string> staticTexts(HWND dialog) {
    return nonEmptyStaticTexts(dialog, windowText);
}

std::wstring wideWindowText(HWND window) {
    // A text longer than 4095 characters is cut short. The zeroed buffer gives an empty text when
    // nothing is copied into it.
    wchar_t buffer[4096] = {};
    // Across processes only the wide form of the message carries the wide
    // text.
    SendMessageW(window, WM_GETTEXT, sizeof(buffer) / sizeof(buffer[0]), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::vector<std::wstring> wideStaticTexts(HWND dialog) {
    return nonEmptyStaticTexts(dialog, wideWindowText);
}

// A destroyed, hidden or disabled dialog counts as having taken the press. One that only changed a
// control and stayed usable does not.
bool tookPress(HWND dialog) {
    return !IsWindow(dialog) || !IsWindowVisible(dialog) || !IsWindowEnabled(dialog);
}

bool waitUntilTaken(HWND dialog, DWORD milliseconds) {
    return waitUntil([dialog] { return tookPress(dialog); }, milliseconds);
}

bool waitForPostedMessages(HWND dialog, DWORD milliseconds) {
    // Posted messages are handled in order, so once a button of the dialog
    // shows the pushed look asked for after them, they have been handled.
    // Handling one may post another (a close box posts a Cancel): a second
    // round covers those.
    std::vector<HWND> buttons = childWindows(dialog, "Button");
    if (buttons.empty()) {
        return false;
    }
    // The first child button is the marker. BM_SETSTATE is posted so that it queues behind the
    // messages already posted to the dialog's thread.
    HWND marker = buttons.front();
    for (int round = 0; round < 2; ++round) {
        PostMessageW(marker, BM_SETSTATE, TRUE, 0);
        bool pushed = waitUntil(
            [marker] { return !IsWindow(marker) || (SendMessageW(marker, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; },
            milliseconds);
        // Takes the pushed look off again, so the dialog looks as it did before the call.
        SendMessageW(marker, BM_SETSTATE, FALSE, 0);
        // A marker that was destroyed means the dialog went away, which gives false, as a timeout
        // does.
        if (!pushed || !IsWindow(marker)) {
            return false;
        }
    }
    return true;
}

// Presses only the first button whose text equals the caption exactly. It posts the dialog the
// WM_COMMAND with BN_CLICKED that a click on that button would bring.
bool clickButton(HWND dialog, const std::string& caption) {
    for (HWND button : childWindows(dialog, "Button")) {
        if (windowText(button) == caption) {
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            return waitUntilTaken(dialog);
        }
    }
    return false;
}

namespace {

// The rules the C runtime splits a command line by: backslashes are plain
// unless a quote follows them, where each pair stands for one.
std::string quotedArgument(const std::string& argument) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Before a quote the backslashes are doubled and one more escapes the quote; before any
        // other character they are copied as they are.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

// A file that takes a stream of the program, removed with the object.
class CaptureFile {
public:
    // GetTempFileNameW with 0 creates a file with a unique name in the temporary folder, and
    // CREATE_ALWAYS opens it again, empty. The handle is inheritable so that a child started with
    // inheritance on can write to it.
    CaptureFile() {
        wchar_t folder[MAX_PATH + 1] = {};
        wchar_t name[MAX_PATH] = {};
        GetTempPathW(MAX_PATH + 1, folder);
        GetTempFileNameW(folder, L"out", 0, name);
        path = narrow(name);
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        handle = CreateFileW(widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("cannot create " + path);
        }
    }
    ~CaptureFile() {
        close();
        // The handle is closed first, since a file opened without delete sharing cannot be deleted
        // while it is open.
        DeleteFileW(widen(path).c_str());
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    HANDLE get() const { return handle; }
    // Once closed, the handle is INVALID_HANDLE_VALUE, so a second call, from the destructor after
    // runConsoleProgram, does nothing.
    void close() {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
            handle = INVALID_HANDLE_VALUE;
        }
    }
    // An unreadable file gives an empty text.
    std::string text() const { return readSharedFile(path).value_or(""); }

private:
    std::string path;
    HANDLE handle = INVALID_HANDLE_VALUE;
};

} // namespace

ConsoleRun runConsoleProgram(const std::string& program, const std::vector<std::string>& arguments,
                             DWORD milliseconds) {
    std::string commandLine = quotedArgument(program);
    for (const std::string& argument : arguments) {
        commandLine += " " + quotedArgument(argument);
    }
    CaptureFile output, errors;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    // Standard input is null, and the two files take standard output and standard error. Handle
    // inheritance is on so the child gets them, and CREATE_NO_WINDOW keeps a console window from
    // opening.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output.get();
    startup.hStdError = errors.get();
    PROCESS_INFORMATION process = {};
    std::wstring wideLine = widen(commandLine);
    if (!CreateProcessW(widen(program).c_str(), wideLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        throw std::runtime_error("cannot start " + program + ", error " + std::to_string(GetLastError()));
    }
    ConsoleRun run;
    run.ended = WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0;
    // A program still running at the time limit is ended with code 99 and waited for up to 5
    // seconds; ended stays false.
    if (!run.ended) {
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, 5000);
    }
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    output.close();
    errors.close();
    run.output = output.text();
    run.errors = errors.text();
    return run;
}
