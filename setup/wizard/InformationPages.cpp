/*
 * Three wizard pages that only show texts, with the file reader behind the licence and readme
 * boxes. Each page binds its controls to the dialog window when it is built, sets their captions
 * from script variables in onInitDialog and centres the window; onCommand turns the buttons into
 * MSG_NEXT, MSG_BACK or the exit question. The licence and readme boxes are filled from the file
 * named by a path variable.
 */
#include "setup/wizard/InformationPages.h"

#include "base/failure/FileException.h"
#include "base/script/SetupContext.h"
#include "base/system/WholeFile.h"
#include "base/ui/WindowPlacement.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ModalDialog.h"
#include "setup/wizard/ResourceIds.h"

namespace {

// A missing or unreadable file leaves the box empty, without a word.
void loadTextBox(SetupContext& context, const DialogControl& box, const char* pathVariable) {
    std::string path = context.getVariable(pathVariable);
    // An unset path variable skips the file without trying to open it.
    if (path.empty())
        return;
    try {
        box.setText(readTextFile(path));
    } catch (const FileException&) {
    }
}

} // namespace

std::string readTextFile(const std::string& path) {
    std::optional<std::string> text = readWholeFile(path);
    if (!text)
        throw FileException(path, FileException::CannotOpen);
    // Example: the bytes "abc", NUL, "def" give the text "abc"; without a NUL the whole file is
    // kept.
    std::string::size_type end = text->find('\0');
    if (end != std::string::npos)
        text->resize(end);
    return std::move(*text);
}

WelcomePage::WelcomePage(HWND window, SetupContext& context)
    : SidePicturePage(window, context), text1(window, IDC_TEXT1), text2(window, IDC_TEXT2), text3(window, IDC_TEXT3),
      text4(window, IDC_TEXT4), backButton(window, IDC_BACK), nextButton(window, IDC_NEXT),
      cancelButton(window, IDCANCEL) {}

bool WelcomePage::onInitDialog(HWND window) {
    attachSidePicture();
    setTitle(window, "WelcomeTitle");
    showText(text1, "WelcomeText1");
    showText(text2, "WelcomeText2");
    showText(text3, "WelcomeText3");
    showText(text4, "WelcomeText4");
    showText(backButton, "WelcomeBack");
    showText(nextButton, "WelcomeNext");
    showText(cancelButton, "WelcomeCancel");
    centerWindow(window);
    // Without a language page there is nothing to go back to.
    if (!context.isVariableTrue("DlgLanguageDialog"))
        backButton.hide();
    // True lets the system put the focus on the first control that takes it.
    return true;
}

bool WelcomePage::onCommand(HWND window, int id, int) {
    return backNextOrCancel(window, id);
}

LicensePage::LicensePage(HWND window, SetupContext& context)
    : DialogPage(context), text1(window, IDC_TEXT1), text2(window, IDC_TEXT2), licence(window, IDC_EDIT),
      backButton(window, IDC_BACK), yesButton(window, IDYES), noButton(window, IDNO) {}

bool LicensePage::onInitDialog(HWND window) {
    setTitle(window, "LicenseTitle");
    showText(text1, "LicenseText1");
    showText(text2, "LicenseText2");
    showText(backButton, "LicenseBack");
    showText(yesButton, "LicenseYes");
    showText(noButton, "LicenseNo");
    loadTextBox(context, licence, "License_Pathname");
    licence.focus();
    centerWindow(window);
    // False because the focus was just set to the licence text; true would let the system move it
    // to the first control.
    return false;
}

bool LicensePage::onCommand(HWND window, int id, int) {
    switch (id) {
    case IDYES:
        EndDialog(window, MSG_NEXT);
        return true;
    case IDC_BACK:
        EndDialog(window, MSG_BACK);
        return true;
    case IDNO:
    case IDCANCEL:
        // No is treated like Cancel: both ask whether to leave, and false keeps the page when the
        // user resumes.
        return endIfExitConfirmed(window);
    default:
        return false;
    }
}

ReadmePage::ReadmePage(HWND window, SetupContext& context)
    : DialogPage(context), text1(window, IDC_TEXT1), readme(window, IDC_EDIT), backButton(window, IDC_BACK),
      nextButton(window, IDC_NEXT), cancelButton(window, IDCANCEL) {}

bool ReadmePage::onInitDialog(HWND window) {
    setTitle(window, "ReadmeTitle");
    showText(text1, "ReadmeText1");
    showText(backButton, "ReadmeBack");
    showText(nextButton, "ReadmeNext");
    showText(cancelButton, "ReadmeCancel");
    loadTextBox(context, readme, "Readme_Pathname");
    centerWindow(window);
    return true;
}

bool ReadmePage::onCommand(HWND window, int id, int) {
    // Back, Next and Cancel act as on the welcome page.
    return backNextOrCancel(window, id);
}
