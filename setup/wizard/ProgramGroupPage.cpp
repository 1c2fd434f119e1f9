/*
 * Lets the user name the Start menu folder for the shortcuts. onFill puts OutputProgramGroup into
 * the edit and lists the subfolders of the user's Programs folder. A click on one copies its name
 * into the edit, and Next stores the edit's text back into OutputProgramGroup. Back drops what was
 * typed and restores the default.
 */
#include "setup/wizard/ProgramGroupPage.h"

#include <shlobj.h>

#include <string>

#include "base/script/SetupContext.h"
#include "base/system/SystemDetection.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"
#include "base/ui/DialogControl.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ResourceIds.h"

ProgramGroupPage::ProgramGroupPage(SetupContext& context)
    : SidePicturePage(context, IDD_PROGRAM_GROUP, DialogTexts::ProgramGroup) {}

bool ProgramGroupPage::onFill(HWND window) {
    showValue(DialogControl(window, IDC_EDIT), "OutputProgramGroup");
    listProgramFolders(DialogControl(window, IDC_LIST));
    return true;
}

void ProgramGroupPage::listProgramFolders(const DialogControl& list) {
    // The current user's Programs folder of the Start menu.
    std::string folder = shellFolderPath(CSIDL_PROGRAMS);
    // When the shell names no Programs folder, nothing is listed.
    if (!folder.empty()) {
        WIN32_FIND_DATAW entry;
        FindHandle search(FindFirstFileW(widen(joinPath(folder, "*.*")).c_str(), &entry));
        if (search) {
            do {
                // Skips "." and "..", and any other name that starts with a dot.
                if (entry.cFileName[0] == L'.')
                    continue;
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    list.addItem(narrow(entry.cFileName));
            } while (FindNextFileW(search.get(), &entry));
        }
    }
    // Selected by the page: no LBN_SELCHANGE, so the edit keeps its text.
    list.selectItem(context.getVariable("DefaultShortcutFolderName"));
}

bool ProgramGroupPage::onCommand(HWND window, int id, int code) {
    switch (id) {
    case IDC_NEXT: {
        std::string typed = DialogControl(window, IDC_EDIT).text();
        // An empty name keeps the page open: the command counts as handled, but the dialog does
        // not end.
        if (typed.empty())
            return true;
        context.setLiteralVariable("OutputProgramGroup", typed);
        EndDialog(window, MSG_NEXT);
        return true;
    }
    case IDCANCEL:
        return endIfExitConfirmed(window);
    case IDC_BACK:
        // Going back resets the choice to DefaultShortcutFolderName, so a later return starts from
        // the default.
        context.setLiteralVariable("OutputProgramGroup", context.getVariable("DefaultShortcutFolderName"));
        EndDialog(window, MSG_BACK);
        return true;
    case IDC_LIST:
        if (code == LBN_SELCHANGE)
            DialogControl(window, IDC_EDIT).setText(DialogControl(window, IDC_LIST).selectedText());
        return false;
    default:
        return false;
    }
}
