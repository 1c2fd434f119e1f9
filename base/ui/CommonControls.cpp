/*
 * Registers the common control classes through comctl32 functions looked up at run time:
 * InitCommonControls when version.is95() holds, otherwise InitCommonControlsEx with list, tree,
 * bar and tab classes; a function not found leaves registration undone without failing.
 */
#include "base/ui/CommonControls.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "base/script/WindowsVersion.h"
#include "base/system/SystemLibrary.h"

void initCommonControls(const WindowsVersion& version) {
    using InitCommonControlsFunction = void(WINAPI*)();
    using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    if (version.is95()) {
        if (auto init = systemFunction<InitCommonControlsFunction>("comctl32.dll", "InitCommonControls"))
            init();
        return;
    }
    INITCOMMONCONTROLSEX classes = {sizeof classes,
                                    ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    if (auto init = systemFunction<InitCommonControlsExFunction>("comctl32.dll", "InitCommonControlsEx"))
        init(&classes);
}
