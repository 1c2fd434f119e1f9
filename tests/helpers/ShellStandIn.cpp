/*
 * Starts a shell program under a chosen primary token, waits for its window to become the
 * desktop's shell window, and later closes it and waits until the desktop has no shell window.
 * standInToken picks either the test's own token or the limited token linked to it, and duplicates
 * that as a primary token. The constructor starts the fixture with that token and polls
 * shellWindowOf until the window appears or the process ends. Any failure before the process
 * starts leaves process empty, so the destructor then does nothing.
 */
#include "ShellStandIn.h"

#include "TestFiles.h"
#include "WaitUntil.h"
#include "base/system/WideText.h"

namespace {

// A primary token for the stand-in; empty when there is none to give.
KernelHandle standInToken(ShellStandIn::Token token) {
    KernelHandle own;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_ASSIGN_PRIMARY, own.receive()))
        return {};
    KernelHandle source;
    if (token == ShellStandIn::Token::Limited) {
        TOKEN_LINKED_TOKEN linked = {};
        DWORD size = 0;
        if (!GetTokenInformation(own.get(), TokenLinkedToken, &linked, sizeof linked, &size))
            return {};
        // source now owns the linked token's handle; own still closes its handle when the function
        // returns.
        source.reset(linked.LinkedToken);
    } else {
        source = std::move(own);
    }
    KernelHandle primary;
    // CreateProcessAsUserW needs a primary token, so the chosen token is duplicated as one.
    if (!DuplicateTokenEx(source.get(), TOKEN_ALL_ACCESS, nullptr, SecurityImpersonation, TokenPrimary,
                          primary.receive()))
        return {};
    return primary;
}

HWND shellWindowOf(DWORD processId) {
    HWND shell = GetShellWindow();
    DWORD owner = 0;
    if (shell)
        GetWindowThreadProcessId(shell, &owner);
    return owner == processId ? shell : nullptr;
}

} // namespace

ShellStandIn::ShellStandIn(Token token) {
    KernelHandle primary = standInToken(token);
    if (!primary)
        return;
    std::wstring line = L"\"" + widen(fixturePath("programs", "shell.exe")) + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessAsUserW(primary.get(), nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &started))
        return;
    // This is kept only so that the thread handle is closed when the constructor ends.
    KernelHandle thread(started.hThread);
    process.reset(started.hProcess);
    id = started.dwProcessId;
    waitUntil(
        [this] {
            shellWindow = shellWindowOf(id);
            // Polling also stops once the process has ended; shellWindow then stays null and
            // standing() reports false.
            return shellWindow != nullptr || WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
        },
        10000);
}

ShellStandIn::~ShellStandIn() {
    if (!process)
        return;
    if (shellWindow)
        PostMessageW(shellWindow, WM_CLOSE, 0, 0);
    // The process gets ten seconds to end after WM_CLOSE, and is then terminated.
    if (WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), 10000);
    }
    // The next test's programs must find the desktop as it was.
    waitUntil([] { return GetShellWindow() == nullptr; }, 10000);
}
