#pragma once

#include <windows.h>

#include <string>
#include <vector>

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

    // The first visible top-level window of the program with the given class
    // (any class when null) and, when given, the given caption; null when none
    // has appeared within the time limit.
    HWND waitForWindow(const char* className, const char* caption, DWORD milliseconds) const;

    // Ends the program at once.
    void kill();

private:
    PROCESS_INFORMATION process = {};
};

std::string windowText(HWND window);
std::string windowClass(HWND window);
std::vector<HWND> childWindows(HWND parent, const char* className = nullptr);

// The texts of a dialog's static controls that are not empty, in order.
std::vector<std::string> staticTexts(HWND dialog);

// Presses the button with the given caption; false when there is none.
bool clickButton(HWND dialog, const std::string& caption);

// Default time limits for windows to appear and programs to end.
constexpr DWORD kWindowTimeout = 20000;
constexpr DWORD kExitTimeout = 20000;
