// Starts a program and measures it from the outside, the same way for every
// side of a comparison:
//   benchrun run PROGRAM [ARGS...]
//     waits for the end; prints the wall time, the exit code and the peak
//     working set and pagefile use the system reports for the process
//   benchrun first-page CAPTION PROGRAM [ARGS...]
//     waits until the program, or a program it started, shows a dialog with
//     that caption that can be acted on (visible and enabled), prints the
//     time it took, then ends both
// The clock starts just before the process is created, so both sides pay the
// same start-up of a process.
#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

double millisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::string commandLine(int first, int argc, char** argv) {
    std::string line;
    for (int i = first; i < argc; ++i) {
        std::string argument = argv[i];
        if (!line.empty())
            line += ' ';
        if (argument.empty() || argument.find_first_of(" \t") != std::string::npos)
            line += '"' + argument + '"';
        else
            line += argument;
    }
    return line;
}

struct Started {
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start{};
    bool ok = false;
};

Started startProgram(const std::string& line) {
    Started started;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The command line is UTF-8, as the programs it times take it.
    std::wstring mutableLine(line.size() + 1, L'\0');
    mutableLine.resize(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                                     &mutableLine[0], static_cast<int>(mutableLine.size()))));
    mutableLine.push_back(L'\0');
    QueryPerformanceCounter(&started.start);
    started.ok = CreateProcessW(nullptr, &mutableLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &started.process) != FALSE;
    return started;
}

struct Peak {
    SIZE_T workingSet = 0;
    SIZE_T pagefile = 0;
    void sample(HANDLE process) {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        if (GetProcessMemoryInfo(process, &counters, sizeof counters)) {
            workingSet = counters.PeakWorkingSetSize > workingSet ? counters.PeakWorkingSetSize : workingSet;
            pagefile = counters.PeakPagefileUsage > pagefile ? counters.PeakPagefileUsage : pagefile;
        }
    }
};

int runToEnd(const std::string& line) {
    Started started = startProgram(line);
    if (!started.ok) {
        std::printf("error=cannot-start %lu\n", GetLastError());
        return 2;
    }
    // The peak counters are read while the process lives: once it has ended
    // the system may no longer report them. They only grow, so the last
    // sample is the peak up to a few milliseconds before the end.
    Peak peak;
    while (WaitForSingleObject(started.process.hProcess, 5) == WAIT_TIMEOUT)
        peak.sample(started.process.hProcess);
    double elapsed = millisecondsSince(started.start);
    peak.sample(started.process.hProcess);
    DWORD exitCode = 0;
    GetExitCodeProcess(started.process.hProcess, &exitCode);
    std::printf("ms=%.1f exit=%ld peak_ws=%llu peak_pagefile=%llu\n", elapsed, static_cast<long>(exitCode),
                static_cast<unsigned long long>(peak.workingSet), static_cast<unsigned long long>(peak.pagefile));
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
    return 0;
}

struct Search {
    DWORD processId;
    const char* caption;
    HWND found;
    DWORD foundOwner;
};

// The process that started this one; 0 when it cannot be told.
DWORD parentOf(DWORD processId) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == processId) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snapshot);
    return parent;
}

BOOL CALLBACK findPage(HWND window, LPARAM parameter) {
    Search& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (!IsWindowVisible(window) || !IsWindowEnabled(window))
        return TRUE;
    // A one-file setup shows its pages from the setup it starts.
    if (owner != search.processId && parentOf(owner) != search.processId)
        return TRUE;
    wchar_t className[32] = {}, text[256] = {};
    GetClassNameW(window, className, sizeof className / sizeof className[0]);
    GetWindowTextW(window, text, sizeof text / sizeof text[0]);
    // The captions looked for are ASCII.
    if (std::wstring(className) == L"#32770" &&
        std::wstring(text) ==
            std::wstring(search.caption, search.caption + std::char_traits<char>::length(search.caption))) {
        search.found = window;
        search.foundOwner = owner;
        return FALSE;
    }
    return TRUE;
}

int timeFirstPage(const char* caption, const std::string& line) {
    Started started = startProgram(line);
    if (!started.ok) {
        std::printf("error=cannot-start %lu\n", GetLastError());
        return 2;
    }
    Search search{started.process.dwProcessId, caption, nullptr, 0};
    const DWORD deadline = GetTickCount() + 60000;
    for (;;) {
        EnumWindows(findPage, reinterpret_cast<LPARAM>(&search));
        if (search.found || WaitForSingleObject(started.process.hProcess, 1) == WAIT_OBJECT_0 ||
            GetTickCount() > deadline)
            break;
    }
    double elapsed = millisecondsSince(started.start);
    if (search.found)
        std::printf("ms=%.1f\n", elapsed);
    else
        std::printf("error=no-page-shown\n");
    if (search.found && search.foundOwner != started.process.dwProcessId) {
        if (HANDLE child = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, search.foundOwner)) {
            TerminateProcess(child, 0);
            WaitForSingleObject(child, 10000);
            CloseHandle(child);
        }
    }
    TerminateProcess(started.process.hProcess, 0);
    WaitForSingleObject(started.process.hProcess, 10000);
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
    return search.found ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "run" && argc > 2)
        return runToEnd(commandLine(2, argc, argv));
    if (mode == "first-page" && argc > 3)
        return timeFirstPage(argv[2], commandLine(3, argc, argv));
    std::fprintf(stderr, "usage: benchrun run PROGRAM [ARGS...]\n"
                         "       benchrun first-page CAPTION PROGRAM [ARGS...]\n");
    return 2;
}
