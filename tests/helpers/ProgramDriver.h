#pragma once

#include <windows.h>

#include "base/system/WideText.h"
#include "helpers/WaitUntil.h"

#include <string>
#include <vector>

// Which windows a search for a window takes.
enum class Wanted {
    // Visible and enabled: a window the user can act on now. A dialog under a
    // modal box is disabled, and a dialog that has ended is hidden a moment
    // before it is destroyed; neither is what a test means to press.
    Usable,
    // Visible, enabled or not, for windows a test looks at but does not act
    // on.
    Shown,
};

// A program under test, started in a folder of the test's choosing. Whatever
// happens to the test, the program does not outlive the object.
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::string& arguments, const std::string& workingFolder);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    DWORD processId() const { return process.dwProcessId; }

    // Waits for the program to end; false when it is still running after the
    // time limit.
    bool waitForExit(DWORD milliseconds, DWORD& exitCode);

    // The first top-level window of the program in the wanted state with the
    // given class (any class when null) and, when given, the given caption;
    // null when none has appeared within the time limit.
    HWND waitForWindow(const char* className, const char* caption, DWORD milliseconds,
                       Wanted wanted = Wanted::Usable) const;
    // The same with the caption compared as UTF-16: a caption in a code page
    // other than the system's.
    HWND waitForWindow(const char* className, const std::wstring& caption, DWORD milliseconds,
                       Wanted wanted = Wanted::Usable) const;

    // Ends the program at once.
    void kill();

private:
    template <typename Caption>
    HWND waitForCaption(const char* className, const Caption& caption, DWORD milliseconds, Wanted wanted) const;

    PROCESS_INFORMATION process = {};
};

// The first top-level window of one of the processes in the wanted state with
// the class (any when null) and the caption (any when null); null when there
// is none now.
HWND findWindowOf(const std::vector<DWORD>& processes, const char* className, const char* caption, Wanted wanted);
HWND findWindowOf(const std::vector<DWORD>& processes, const char* className, const std::wstring& caption,
                  Wanted wanted);

// windowText (base/system/WideText.h) gives a window's text as UTF-8.
std::string windowClass(HWND window);
std::vector<HWND> childWindows(HWND parent, const char* className = nullptr);

// The texts of a dialog's static controls that are not empty, in order.
std::vector<std::string> staticTexts(HWND dialog);

// A window's text as UTF-16.
std::wstring wideWindowText(HWND window);
std::vector<std::wstring> wideStaticTexts(HWND dialog);

// Default time limits for windows to appear and programs to end.
constexpr DWORD kWindowTimeout = 20000;
constexpr DWORD kExitTimeout = 20000;

// A console program run to its end, with what it wrote.
struct ConsoleRun {
    bool ended = false; // false: still running at the time limit, and ended then
    DWORD exitCode = 0;
    std::string output; // standard output, bytes as written
    std::string errors; // standard error
};

// Runs the program with the arguments, each quoted so that its C runtime
// reads it back as it stands, and waits for its end.
ConsoleRun runConsoleProgram(const std::string& program, const std::vector<std::string>& arguments,
                             DWORD milliseconds = kExitTimeout);

// Whether a dialog has taken a press: it has ended (hidden or destroyed) or
// has put a modal window over itself (disabled). A posted press returns at
// once; until the dialog has taken it, what a test reads is the state before
// the press.
bool tookPress(HWND dialog);
// Waits until the dialog has taken a press; false when it is still up and
// usable after the time limit.
bool waitUntilTaken(HWND dialog, DWORD milliseconds = kWindowTimeout);

// Waits until the thread of the dialog has handled every message posted to it
// before the call, for a test that checks that something did not happen.
// False when the dialog went away or did not get that far within the time
// limit.
bool waitForPostedMessages(HWND dialog, DWORD milliseconds = kWindowTimeout);

// Presses the button with the given caption and waits until the dialog has
// taken the press. False when there is no such button or the dialog is still
// up and usable after the time limit.
bool clickButton(HWND dialog, const std::string& caption);
