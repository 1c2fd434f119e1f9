/*
 * Shows a modal question with Yes, No and an optional third button, taking every text and its code
 * page from the Question, and turns the dialog's end code into an Answer. onInit fills the texts,
 * hides an unused third button, then centres the shown buttons and sets the default one.
 */
#include "uninstall/app/QuestionDialog.h"

#include "base/system/WideText.h"
#include "base/ui/ModalDialog.h"
#include "base/ui/WindowPlacement.h"
#include "uninstall/app/UninstallResourceIds.h"

#include <vector>

namespace {

class QuestionDialog : public ModalDialog {
public:
    explicit QuestionDialog(const Question& question) : question(question) {}

protected:
    bool onInit(HWND window) override {
        setWindowText(window, question.title);
        setWindowText(GetDlgItem(window, IDC_QUESTION_TEXT), question.text);
        setWindowText(GetDlgItem(window, IDYES), question.yes);
        setWindowText(GetDlgItem(window, IDNO), question.no);
        setWindowText(GetDlgItem(window, IDC_NO_TO_ALL), question.noToAll);
        // An empty third text hides its button before placeButtons runs, so only the shown buttons
        // are centred.
        if (question.noToAll.empty()) {
            ShowWindow(GetDlgItem(window, IDC_NO_TO_ALL), SW_HIDE);
        }
        placeButtons(window);
        int defaultButton = question.noIsDefault ? IDNO : IDYES;
        SendMessageW(window, DM_SETDEFID, defaultButton, 0);
        SetFocus(GetDlgItem(window, defaultButton));
        centerWindow(window);
        return true;
    }

    unsigned textCodePage() const override { return question.codePage; }

    bool onCommand(HWND window, int id, int) override {
        switch (id) {
        case IDYES:
        case IDNO:
        case IDC_NO_TO_ALL:
            EndDialog(window, id);
            return true;
        case IDCANCEL:
            // Cancel ends the dialog as No, so it needs no answer of its own.
            EndDialog(window, IDNO);
            return true;
        default:
            return false;
        }
    }

private:
    // The shown buttons side by side, in the middle of the dialog.
    static void placeButtons(HWND window) {
        std::vector<HWND> buttons;
        for (int id : {IDYES, IDNO, IDC_NO_TO_ALL}) {
            HWND button = GetDlgItem(window, id);
            // The dialog itself is not shown yet: the button's own style tells.
            if (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) {
                buttons.push_back(button);
            }
        }
        // Seven dialog units make the gap between buttons, in pixels at the dialog's font.
        RECT gapUnits = {0, 0, 7, 0};
        MapDialogRect(window, &gapUnits);
        RECT client = {};
        GetClientRect(window, &client);
        int total = 0;
        for (HWND button : buttons) {
            RECT bounds = {};
            GetWindowRect(button, &bounds);
            total += bounds.right - bounds.left;
        }
        // n buttons have n - 1 gaps: two 75-pixel buttons with a 10-pixel gap take 160.
        total += gapUnits.right * static_cast<int>(buttons.size() - 1);
        // The leftover room is split evenly: a 300-pixel client and 160 taken give a left edge of
        // 70.
        int left = (client.right - total) / 2;
        for (HWND button : buttons) {
            RECT bounds = {};
            GetWindowRect(button, &bounds);
            // The screen rectangle is made client-relative so each button keeps its own top.
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
            SetWindowPos(button, nullptr, left, bounds.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            left += bounds.right - bounds.left + gapUnits.right;
        }
    }

    const Question& question;
};

} // namespace

Answer askQuestion(HINSTANCE instance, HWND owner, const Question& question) {
    QuestionDialog dialog(question);
    // Any end code other than Yes or No to all becomes No.
    switch (dialog.run(instance, owner, IDD_QUESTION)) {
    case IDYES:
        return Answer::Yes;
    case IDC_NO_TO_ALL:
        return Answer::NoToAll;
    default:
        return Answer::No;
    }
}
