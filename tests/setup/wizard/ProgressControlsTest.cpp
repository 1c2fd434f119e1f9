#include "setup/wizard/ProgressControls.h"
#include "base/system/WideText.h"

#include "base/system/Thread.h"
#include "base/ui/MessageWait.h"
#include "setup/logic/WizardMessages.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A page with a progress bar (1032) and a status line (1033) that records
// what reaches them.
class RecordedPage {
public:
    RecordedPage() {
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&controls);
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ProgressControlsTestWindow";
        RegisterClassW(&windowClass);
        current = this;
        page = CreateWindowExW(0, L"ProgressControlsTestWindow", L"Installing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               400, 150, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 10, 10, 300, 20, page,
                              reinterpret_cast<HMENU>(1032), GetModuleHandleW(nullptr), nullptr);
        status = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 40, 300, 20, page,
                                 reinterpret_cast<HMENU>(1033), GetModuleHandleW(nullptr), nullptr);
        barProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(barHook)));
        statusProc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(status, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(statusHook)));
    }
    ~RecordedPage() {
        DestroyWindow(page);
        current = nullptr;
    }

    // Dispatches what was posted.
    static void pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    // The page looks at what was reported, as the process page does on its
    // timer.
    void look() { controls->showReported(); }

    HWND page, bar, status;
    Lines events;
    ProgressControls* controls = nullptr;
    int position() const { return static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)); }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (current && message == WM_COMMAND && LOWORD(wParam) == MSG_INSTALL_DONE) {
            current->events.push_back("done");
        }
        if (current && message == WM_SHOWWINDOW && !wParam) {
            current->events.push_back("hidden");
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    static LRESULT CALLBACK barHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == PBM_SETRANGE32) {
            current->events.push_back("range " + std::to_string(wParam) + "-" + std::to_string(lParam));
        } else if (message == PBM_SETSTEP) {
            current->events.push_back("step " + std::to_string(wParam));
        } else if (message == PBM_SETPOS) {
            current->events.push_back("at " + std::to_string(wParam));
        }
        return CallWindowProcW(current->barProc, window, message, wParam, lParam);
    }
    static LRESULT CALLBACK statusHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_SETTEXT) {
            current->events.push_back("text:" + narrow(reinterpret_cast<const wchar_t*>(lParam)));
        }
        return CallWindowProcW(current->statusProc, window, message, wParam, lParam);
    }

    static RecordedPage* current;
    WNDPROC barProc, statusProc;
};

RecordedPage* RecordedPage::current = nullptr;

} // namespace

// The installer does not wait for the page, nor tell it: what it reports is
// kept and shown when the page's thread looks, the latest of each.
TEST(ProgressControls, TheInstallersReportsReachThePageFromItsThreadWithoutWaitingForIt) {
    RecordedPage page;
    ProgressControls progress(page.page, page.bar, page.status, "Undoing");
    page.controls = &progress;
    // As the installer reports: on a thread of its own, while the page's
    // thread waits for it and answers what it sends.
    thread::Thread installer([&progress] {
        progress.progressRange(11);
        progress.showStatus("");
        progress.showStatus("C:\\App\\app.exe");
        for (int step = 0; step < 3; ++step) {
            progress.stepDone();
        }
        progress.showStatus("Create registry keys");
        progress.recordsDone();
        progress.finished();
    });
    installer.start();
    waitAnsweringSentMessages(installer.nativeHandle());
    EXPECT_EQ(page.events, (Lines{"range 0-11", "hidden"})) << "only the range and the hiding are sent";
    RecordedPage::pump();
    EXPECT_EQ(page.events, (Lines{"range 0-11", "hidden", "done"})) << "only the end is posted";
    page.look();
    EXPECT_EQ(page.events, (Lines{"range 0-11", "hidden", "done", "text:Create registry keys", "at 3"}));
    EXPECT_EQ(page.position(), 3);
    page.look();
    EXPECT_EQ(page.events.size(), 5u) << "nothing new, nothing shown again";
}

// A page that looks between the reports shows each one.
TEST(ProgressControls, EachReportIsShownWhenThePageComesToIt) {
    RecordedPage page;
    ProgressControls progress(page.page, page.bar, page.status, "Undoing");
    page.controls = &progress;
    progress.progressRange(4);
    for (const char* file : {"C:\\App\\a.exe", "C:\\App\\b.dll"}) {
        progress.showStatus(file);
        progress.stepDone();
        page.look();
    }
    EXPECT_EQ(page.events, (Lines{"range 0-4", "text:C:\\App\\a.exe", "at 1", "text:C:\\App\\b.dll", "at 2"}));
}

// A cancelled or failed installation is undone: the page says so and the bar
// runs back from where it stood to its start, whatever the number of steps.
TEST(ProgressControls, TheBarRunsBackWhileTheInstallationIsUndone) {
    RecordedPage page;
    ProgressControls progress(page.page, page.bar, page.status, "Undoing the changes");
    page.controls = &progress;
    progress.progressRange(10);
    for (int step = 0; step < 6; ++step) {
        progress.stepDone();
    }
    progress.undoStarted(4);
    page.look();
    for (int step = 0; step < 4; ++step) {
        progress.stepUndone();
        page.look();
    }
    progress.finished();
    RecordedPage::pump();
    EXPECT_EQ(page.events,
              (Lines{"range 0-10", "text:Undoing the changes", "at 6", "at 5", "at 3", "at 2", "at 0", "done"}));
    EXPECT_EQ(page.position(), 0);

    // Nothing to undo: the bar goes back at once.
    ProgressControls nothing(page.page, page.bar, page.status, "Undoing");
    page.controls = &nothing;
    page.events.clear();
    nothing.progressRange(3);
    nothing.stepDone();
    nothing.undoStarted(0);
    page.look();
    EXPECT_EQ(page.events, (Lines{"range 0-3", "text:Undoing", "at 0"}));
}
