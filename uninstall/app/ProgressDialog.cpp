#include "uninstall/app/ProgressDialog.h"

#include "base/log/UninstallTexts.h"
#include "base/system/WideText.h"
#include "base/system/WinException.h"
#include "base/ui/MessageWait.h"
#include "base/ui/ModalDialog.h"
#include "base/ui/WindowPlacement.h"
#include "uninstall/app/QuestionDialog.h"
#include "uninstall/app/UninstallResourceIds.h"
#include "uninstall/removal/RemovalThread.h"

#include <commctrl.h>

#include <memory>

namespace {

// Posted by the removal's thread once the removal is over.
constexpr UINT MSG_REMOVAL_DONE = WM_APP + 1;
// Sent by the removal's thread: the shared file at lParam, a
// SharedFileRequest, is to be asked about.
constexpr UINT MSG_ASK_SHARED = WM_APP + 2;

struct SharedFileRequest {
    const std::string& path;
    SharedFileAnswer answer;
};

class ProgressDialog : public ModalDialog, public RemovalObserver {
public:
    ProgressDialog(const InstalledLog& log, const std::vector<RemovalStep>& steps, Remover& remover, bool silent)
        : log(log), steps(steps), remover(remover), silent(silent) {}

    std::exception_ptr failure() const { return removal ? removal->work().failure() : nullptr; }

    // Called on the removal's thread.
    void stepDone() override { SendMessageW(bar, PBM_STEPIT, 0, 0); }
    SharedFileAnswer askAboutSharedFile(const std::string& path) override {
        if (silent) {
            return SharedFileAnswer::Keep;
        }
        SharedFileRequest request{path, SharedFileAnswer::Keep};
        SendMessageW(window, MSG_ASK_SHARED, 0, reinterpret_cast<LPARAM>(&request));
        return request.answer;
    }
    void finished() override { PostMessageW(window, MSG_REMOVAL_DONE, 0, 0); }

protected:
    bool onInit(HWND dialog) override {
        window = dialog;
        bar = GetDlgItem(dialog, IDC_PROGRESS_BAR);
        setWindowText(dialog, uninstallText(log, UninstallText::Title));
        setWindowText(GetDlgItem(dialog, IDC_PROGRESS_TEXT), uninstallText(log, UninstallText::Progress));
        SendMessageW(bar, PBM_SETRANGE32, 0, static_cast<LPARAM>(steps.size()));
        SendMessageW(bar, PBM_SETSTEP, 1, 0);
        centerWindow(dialog);
        removal = std::make_unique<RemovalThread>(remover, steps, *this);
        removal->start();
        return true;
    }

    unsigned textCodePage() const override { return uninstallCodePage(log); }

    // Nothing ends the window but the end of the removal: a removal stopped
    // half-way would leave the installation broken without a way to finish.
    bool onCommand(HWND, int id, int) override { return id == IDCANCEL; }

    bool onMessage(HWND dialog, UINT message, WPARAM, LPARAM lParam, INT_PTR& result) override {
        switch (message) {
        case MSG_ASK_SHARED: {
            auto* request = reinterpret_cast<SharedFileRequest*>(lParam);
            request->answer = ask(dialog, request->path);
            result = 0;
            return true;
        }
        case MSG_REMOVAL_DONE:
            waitAnsweringSentMessages(removal->nativeHandle());
            EndDialog(dialog, IDOK);
            result = 0;
            return true;
        default:
            return false;
        }
    }

    // Also when a failure ends the window early: the thread must be done with
    // the window and the plan before they go.
    void onDestroy(HWND) override {
        if (removal) {
            waitAnsweringSentMessages(removal->nativeHandle());
        }
    }

private:
    SharedFileAnswer ask(HWND dialog, const std::string& path) const {
        Question question;
        question.title = uninstallText(log, UninstallText::Title);
        question.text = sharedFileQuestion(log, path);
        question.yes = uninstallText(log, UninstallText::Yes);
        question.no = uninstallText(log, UninstallText::No);
        question.noToAll = uninstallText(log, UninstallText::NoToAll);
        // Keeping is the safe answer: another program may still need it.
        question.noIsDefault = true;
        question.codePage = uninstallCodePage(log);
        switch (askQuestion(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE)), dialog, question)) {
        case Answer::Yes:
            return SharedFileAnswer::Remove;
        case Answer::NoToAll:
            return SharedFileAnswer::KeepAll;
        case Answer::No:
            break;
        }
        return SharedFileAnswer::Keep;
    }

    const InstalledLog& log;
    const std::vector<RemovalStep>& steps;
    Remover& remover;
    bool silent;
    HWND window = nullptr;
    HWND bar = nullptr;
    std::unique_ptr<RemovalThread> removal;
};

} // namespace

namespace {

// A removal without a window: every question gets the safe answer.
class QuietRemoval : public RemovalObserver {
public:
    void stepDone() override {}
    SharedFileAnswer askAboutSharedFile(const std::string&) override { return SharedFileAnswer::Keep; }
    void finished() override {}
};

} // namespace

void removeWithProgress(HINSTANCE instance, const InstalledLog& log, const std::vector<RemovalStep>& steps,
                        Remover& remover, bool silent, bool quiet) {
    if (quiet) {
        QuietRemoval observer;
        remover.run(steps, observer);
        return;
    }
    ProgressDialog dialog(log, steps, remover, silent);
    INT_PTR ended = dialog.run(instance, nullptr, IDD_PROGRESS);
    if (std::exception_ptr failure = dialog.failure()) {
        std::rethrow_exception(failure);
    }
    if (ended != IDOK) {
        throw WinException("Can't create the progress window");
    }
}
