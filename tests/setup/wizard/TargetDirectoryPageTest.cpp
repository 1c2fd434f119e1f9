#include "setup/wizard/TargetDirectoryPage.h"

#include "base/system/ComInitialization.h"
#include "base/system/SystemDetection.h"
#include "base/system/WideText.h"
#include "base/ui/CommonControls.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ResourceIds.h"

#include "helpers/DialogScript.h"
#include "helpers/MemoryContext.h"
#include "helpers/TempFolder.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

namespace {

// A Polish and a Chinese name: letters the system's code page (1252) lacks.
const std::string kFolderName = "\xC5\x81\xC3\xB3"
                                "d\xC5\xBA \xE5\xB7\xA5\xE5\x85\xB7";
const std::string kTitle = "Folder docelowy \xC5\x81\xC3\xB3"
                           "d\xC5\xBA";
const std::string kBrowserTitle = "Wybierz folder \xE5\xB7\xA5\xE5\x85\xB7";

// The text of the item chosen in a dialog's tree.
std::wstring selectedTreeItem(HWND dialog) {
    HWND tree = FindWindowExW(dialog, nullptr, WC_TREEVIEWW, nullptr);
    if (!tree)
        return L"";
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    wchar_t text[MAX_PATH] = {};
    TVITEMW data = {};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = MAX_PATH;
    if (!item || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)))
        return L"";
    return text;
}

std::unique_ptr<SetupContext> polishContext() {
    // The page's template has common controls, as the program registers them.
    initCommonControls(currentWindowsVersion());
    // A UTF-8 language file: its texts are Polish and Chinese.
    auto context =
        makeContext("[GENERAL_INFO]\r\nProductName=Demo\r\n[DIALOGS]\r\nTargetDirectoryDialog=Yes\r\n",
                    "\xEF\xBB\xBF[TARGET_DIRECTORY_DIALOG]\r\nDialog_Title=" + kTitle +
                        "\r\nNext=Dalej\r\n[CHOOSE_DIRECTORY_DIALOG]\r\nDialog_Title=" + kBrowserTitle + "\r\n");
    return context;
}

} // namespace

TEST(TargetDirectoryPage, AFolderTypedInAnyLettersIsTakenAsTyped) {
    auto context = polishContext();
    const std::string typed = "C:\\Programy\\" + kFolderName;
    const std::wstring wideTyped = widen(typed);
    TargetDirectoryPage page(*context);
    DialogScript script({waitForDialog(kTitle),
                         [&] {
                             // As the user types it: into the edit box.
                             SetWindowTextW(GetDlgItem(activeDialog(), IDC_EDIT), wideTyped.c_str());
                             return true;
                         },
                         clickControl(IDC_NEXT)});
    EXPECT_EQ(page.show(GetModuleHandleW(nullptr), nullptr), MSG_NEXT);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(context->getVariable("AppDir"), typed);
}

// Next takes no folder that is not a full one below a root: the page stays
// until one is typed.
TEST(TargetDirectoryPage, NextWaitsForAFullFolder) {
    auto context = polishContext();
    const std::string full = "C:\\Programy\\Tool";
    TargetDirectoryPage page(*context);
    auto typeAndPress = [](const std::string& text) {
        return [text] {
            HWND dialog = activeDialog();
            if (!dialog)
                return false;
            SetWindowTextW(GetDlgItem(dialog, IDC_EDIT), widen(text).c_str());
            // Sent, so that the press is handled before the next step.
            SendMessageW(GetDlgItem(dialog, IDC_NEXT), BM_CLICK, 0, 0);
            return true;
        };
    };
    DialogScript script({waitForDialog(kTitle), typeAndPress("Programy"), typeAndPress("C:\\"),
                         typeAndPress("\\Programy"), waitForDialog(kTitle), typeAndPress(full)});
    EXPECT_EQ(page.show(GetModuleHandleW(nullptr), nullptr), MSG_NEXT);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(context->getVariable("AppDir"), full);
}

TEST(TargetDirectoryPage, TheFolderBrowserGivesTheChosenFolderInAnyLetters) {
    ComInitialization com;
    TempFolder temp;
    const std::string chosen = temp / kFolderName;
    ASSERT_TRUE(CreateDirectoryW(widen(chosen).c_str(), nullptr));
    const std::wstring wideChosen = widen(chosen);
    auto context = polishContext();
    DialogScript script({waitForDialog(kBrowserTitle),
                         [&] {
                             // The shell fills its tree as it goes: the folder is
                             // chosen again until the tree shows it chosen.
                             HWND browser = activeDialog();
                             SendMessageW(browser, BFFM_SETSELECTIONW, TRUE,
                                          reinterpret_cast<LPARAM>(wideChosen.c_str()));
                             return selectedTreeItem(browser) == widen(kFolderName);
                         },
                         clickControl(IDOK)});
    EXPECT_EQ(browseForFolder(nullptr, *context), chosen);
    EXPECT_TRUE(script.finished());
}
