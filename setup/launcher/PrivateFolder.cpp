/*
 * Makes a uniquely named folder below the temporary folder and removes it on destruction. Names
 * are tried until one is new, and the folder is made through createProtectedFolder. A move hands
 * removal to the new owner, so the folder is removed once.
 */
#include "setup/launcher/PrivateFolder.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "setup/launcher/ProtectedFolder.h"

#include <windows.h>

#include <utility>

namespace {

std::wstring temporaryFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // When the buffer is too small, GetTempPathW returns the size needed, terminator included, so
    // a length above MAX_PATH means no path was written.
    if (length == 0 || length > MAX_PATH) {
        return std::wstring();
    }
    std::wstring folder(buffer, length);
    if (folder.back() != L'\\') {
        folder += L'\\';
    }
    return folder;
}

} // namespace

PrivateFolder PrivateFolder::create(const wchar_t* prefix) {
    const std::wstring parent = temporaryFolder();
    if (parent.empty()) {
        return PrivateFolder();
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For example "setup-1234-5678-0". Only a name that already exists leads to the next
        // attempt; any other error ends the search with that error left in place.
        const std::wstring path = parent + prefix +
                                  widen("-" + std::to_string(GetCurrentProcessId()) + "-" +
                                        std::to_string(GetTickCount()) + "-" + std::to_string(attempt));
        if (createProtectedFolder(path)) {
            return PrivateFolder(path);
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    return PrivateFolder();
}

PrivateFolder::~PrivateFolder() {
    if (!folder.empty()) {
        removeTree(folder);
    }
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept : folder(std::exchange(other.folder, std::wstring())) {}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
    if (this != &other) {
        if (!folder.empty()) {
            removeTree(folder);
        }
        // The folder held before is removed first, and the source is left empty, so its destructor
        // removes nothing.
        folder = std::exchange(other.folder, std::wstring());
    }
    return *this;
}

void removeTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    FindHandle search(FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (search) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            // A folder that is a link (reparse point) is removed itself and never entered.
            if (isFolder && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
                removeTree(path);
            } else if (isFolder ? !RemoveDirectoryW(path.c_str()) : !DeleteFileW(path.c_str())) {
                // Clearing attributes such as read-only lets the second attempt succeed; what
                // still fails is scheduled for the next restart.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (isFolder ? !RemoveDirectoryW(path.c_str()) : !DeleteFileW(path.c_str())) {
                    MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
                }
            }
        } while (FindNextFileW(search.get(), &found));
    }
    search.reset();
    // Scheduled after what it holds, so that it is empty when its turn comes.
    if (!RemoveDirectoryW(folder.c_str())) {
        MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
}
