/*
 * Lets the user choose the installation folder. onFill shows AppDir and, when RequiredDiskSpace is
 * not zero, the required and the free space; updateSpace keeps Next disabled while the folder's
 * drive has too little room. Browse opens the shell's folder browser and puts its choice into the
 * edit. Next stores only a full folder path into AppDir, while Back restores
 * DefaultInstallationPath.
 */
#include "setup/wizard/TargetDirectoryPage.h"

#include <shlobj.h>
#include <wrl/client.h>

#include "base/script/SetupContext.h"
#include "base/system/ComInitialization.h"
#include "base/system/WideText.h"
#include "base/system/WinException.h"
#include "base/ui/DialogControl.h"
#include "setup/logic/TargetFolderRules.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ResourceIds.h"

using Microsoft::WRL::ComPtr;

namespace {

int CALLBACK browserCallback(HWND browser, UINT message, LPARAM, LPARAM data) {
    // The browser sends BFFM_INITIALIZED once its window exists; data is the context passed in
    // info.lParam, which gives the window its title.
    if (message == BFFM_INITIALIZED) {
        auto* context = reinterpret_cast<SetupContext*>(data);
        setWindowText(browser, context->getVariable("ChooseDirTitle"));
    }
    return 0;
}

} // namespace

std::uint32_t freeDiskSpaceKB(const std::string& path) {
    std::string root = spaceRootOf(path);
    using GetDiskFreeSpaceExFunction = BOOL(WINAPI*)(LPCWSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    // GetDiskFreeSpaceExW is looked up at run time, so the program still loads where kernel32
    // lacks it; in that case the older call is used.
    auto freeSpaceEx = reinterpret_cast<GetDiskFreeSpaceExFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetDiskFreeSpaceExW")));
    unsigned long long bytes = 0;
    if (freeSpaceEx) {
        ULARGE_INTEGER available = {}, total = {}, free = {};
        // Takes the space available to the calling user, which quotas can make smaller than the
        // drive's free space.
        if (freeSpaceEx(widen(root).c_str(), &available, &total, &free))
            bytes = available.QuadPart;
    } else {
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        // The product is formed in unsigned long long: 8 sectors of 512 bytes in 2,000,000 free
        // clusters is 8,192,000,000 bytes, which is past a 32-bit DWORD.
        if (GetDiskFreeSpaceW(widen(root).c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
            bytes = static_cast<unsigned long long>(sectorsPerCluster) * bytesPerSector * freeClusters;
    }
    // A failed query leaves 0 bytes, so a drive that cannot be read shows as having no room.
    return kilobytesOf(bytes);
}

std::string browseForFolder(HWND owner, SetupContext& context) {
    if (!ensureCom())
        throw WinException("Couldn't initialize COM");
    ComPtr<IMalloc> allocator;
    if (SHGetMalloc(allocator.GetAddressOf()) == E_FAIL)
        throw WinException("Couldn't obtain Shell Malloc");
    ComPtr<IShellFolder> desktopFolder;
    if (SHGetDesktopFolder(desktopFolder.GetAddressOf()) != S_OK)
        throw WinException("SHGetDesktopFolder failed");

    wchar_t empty[] = L"";
    LPITEMIDLIST root = nullptr;
    // When the desktop cannot give the root item, no folder is chosen.
    if (FAILED(desktopFolder->ParseDisplayName(nullptr, nullptr, empty, nullptr, &root, nullptr)))
        return "";

    std::wstring prompt = widen(context.getVariable("ChooseDirText1"));
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.pidlRoot = root;
    info.pszDisplayName = displayName;
    info.lpszTitle = prompt.c_str();
    // Only folders of the file system can be chosen, so each choice has a path.
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = browserCallback;
    info.lParam = reinterpret_cast<LPARAM>(&context);
    LPITEMIDLIST chosen = SHBrowseForFolderW(&info);

    wchar_t path[MAX_PATH] = {};
    bool found = false;
    if (chosen) {
        found = SHGetPathFromIDListW(chosen, path) != FALSE;
        allocator->Free(chosen);
    }
    allocator->Free(root);
    // A folder no UTF-8 text can name is as good as none chosen.
    return found ? narrowExactly(path).value_or("") : "";
}

TargetDirectoryPage::TargetDirectoryPage(SetupContext& context)
    : SidePicturePage(context, IDD_TARGET_DIRECTORY, DialogTexts::TargetDirectory) {}

bool TargetDirectoryPage::onFill(HWND window) {
    showValue(DialogControl(window, IDC_EDIT), "AppDir");
    requiredKB = context.getVariableNumber("RequiredDiskSpace", 10);
    // Zero hides the four space controls, and updateSpace then does nothing, so Next is never
    // disabled for want of space.
    if (requiredKB == 0) {
        for (int id : {IDC_TEXT5, IDC_REQUIRED_SPACE, IDC_TEXT7, IDC_AVAILABLE_SPACE})
            DialogControl(window, id).hide();
    } else {
        DialogControl(window, IDC_REQUIRED_SPACE).setText(kilobyteText(requiredKB));
        updateSpace(window, context.getVariable("AppDir"));
    }
    return true;
}

void TargetDirectoryPage::updateSpace(HWND window, const std::string& path) {
    if (requiredKB == 0)
        return;
    std::uint32_t free = freeDiskSpaceKB(path);
    DialogControl nextButton(window, IDC_NEXT);
    // With 5000 KB required and 4000 KB free, Next is disabled, and it stays that way unless
    // Browse picks a folder on a drive with room.
    if (free < requiredKB)
        nextButton.disable();
    else
        nextButton.enable();
    DialogControl(window, IDC_AVAILABLE_SPACE).setText(kilobyteText(free));
}

void TargetDirectoryPage::browse(HWND window) {
    std::string chosen = browseForFolder(window, context);
    // An empty result means the browser was cancelled or gave no usable path; the edit is left as
    // it is.
    if (chosen.empty())
        return;
    // A folder too long for a path is refused: the edit keeps its text.
    std::optional<std::string> text = folderTextAfterBrowse(chosen, context.getVariable("DefaultDirectoryName"));
    if (!text)
        return;
    DialogControl(window, IDC_EDIT).setText(*text);
    updateSpace(window, *text);
}

bool TargetDirectoryPage::onCommand(HWND window, int id, int) {
    switch (id) {
    case IDC_NEXT: {
        // The page stays until it holds a full folder.
        std::string typed = DialogControl(window, IDC_EDIT).text();
        if (!isFullFolderPath(typed))
            return true;
        context.setLiteralVariable("AppDir", typed);
        EndDialog(window, MSG_NEXT);
        return true;
    }
    case IDCANCEL:
        return endIfExitConfirmed(window);
    case IDC_BACK:
        // Back resets AppDir to DefaultInstallationPath, dropping what was typed.
        context.setLiteralVariable("AppDir", context.getVariable("DefaultInstallationPath"));
        EndDialog(window, MSG_BACK);
        return true;
    case IDC_BROWSE:
        browse(window);
        return true;
    default:
        return false;
    }
}
