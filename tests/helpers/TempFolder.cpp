/*
 * Makes temporary folders with unique names and deletes whole folder trees. A name joins the
 * process id with a counter shared by every TempFolder in the process. If a folder with that name
 * already exists, CreateDirectoryW fails and the next counter value is tried.
 */
#include "TempFolder.h"
#include "base/system/WideText.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    std::string base = narrow(temp);
    // The trailing separator is dropped so that the joined path has exactly one backslash.
    if (!base.empty() && base.back() == '\\') {
        base.pop_back();
    }
    // At most 1000 names are tried before giving up with an exception.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string candidate =
            base + "\\setuptest-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
        if (CreateDirectoryW(widen(candidate).c_str(), nullptr)) {
            folder = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    removeTree(folder);
}

void removeTree(const std::string& path) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(widen(path + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = narrow(entry.cFileName);
            if (name == "." || name == "..") {
                continue;
            }
            std::string child = path + "\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(child);
            } else {
                // A read-only file cannot be deleted, so its attributes are reset first.
                SetFileAttributesW(widen(child).c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(widen(child).c_str());
            }
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    // The folder is removed last, after its contents; every failure along the way is ignored.
    RemoveDirectoryW(widen(path).c_str());
}
