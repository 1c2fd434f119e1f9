#include "setup/wizard/ProgramGroupPage.h"

#include <shlobj.h>

#include <string>

#include "base/script/SetupContext.h"
#include "base/system/UniqueHandle.h"
#include "base/text/Path.h"
#include "base/ui/WindowPlacement.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ModalDialog.h"
#include "setup/wizard/ResourceIds.h"

namespace {

// The current user's Programs folder of the Start menu; empty when there is
// none.
std::string programsFolder() {
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_PROGRAMS, &items)) || !items)
        return "";
    char path[MAX_PATH] = {};
    SHGetPathFromIDListA(items, path);
    CoTaskMemFree(items);
    return path;
}

} // namespace

ProgramGroupPage::ProgramGroupPage(HWND window, SetupContext& context)
    : SidePicturePage(window, context), text1(window, IDC_TEXT1), text2(window, IDC_TEXT2), text3(window, IDC_TEXT3),
      group(window, IDC_EDIT), list(window, IDC_LIST), backButton(window, IDC_BACK), nextButton(window, IDC_NEXT),
      cancelButton(window, IDCANCEL) {}

bool ProgramGroupPage::onInitDialog(HWND window) {
    attachSidePicture();
    setTitle(window, "ProgmanTitle");
    showText(text1, "ProgmanText1");
    showText(text2, "ProgmanText2");
    showText(text3, "ProgmanText3");
    showValue(group, "OutputProgramGroup");
    showText(backButton, "ProgmanBack");
    showText(nextButton, "ProgmanNext");
    showText(cancelButton, "ProgmanCancel");
    listProgramFolders();
    centerWindow(window);
    return true;
}

void ProgramGroupPage::listProgramFolders() {
    std::string folder = programsFolder();
    if (!folder.empty()) {
        WIN32_FIND_DATAA entry;
        FindHandle search(FindFirstFileA(joinPath(folder, "*.*").c_str(), &entry));
        if (search) {
            do {
                if (entry.cFileName[0] == '.')
                    continue;
                DWORD attributes = GetFileAttributesA(joinPath(folder, entry.cFileName).c_str());
                if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                    list.addItem(entry.cFileName);
            } while (FindNextFileA(search.get(), &entry));
        }
    }
    // Selected by the page: no LBN_SELCHANGE, so the edit keeps its text.
    list.selectItem(context.getVariable("DefaultShortcutFolderName"));
}

bool ProgramGroupPage::onCommand(HWND window, int id, int code) {
    switch (id) {
    case IDC_NEXT: {
        std::string typed = group.text();
        if (typed.empty())
            return true;
        context.setLiteralVariable("OutputProgramGroup", typed);
        EndDialog(window, MSG_NEXT);
        return true;
    }
    case IDCANCEL:
        return endIfExitConfirmed(window);
    case IDC_BACK:
        context.setLiteralVariable("OutputProgramGroup", context.getVariable("DefaultShortcutFolderName"));
        EndDialog(window, MSG_BACK);
        return true;
    case IDC_LIST:
        if (code == LBN_SELCHANGE)
            group.setText(list.selectedText());
        return false;
    default:
        return false;
    }
}
