#include "base/system/FileSystem.h"

#include "base/records/FolderCreation.h"
#include "base/system/WideText.h"

#include <windows.h>

bool fileExists(const char* path) {
    return GetFileAttributesW(widen(path ? path : "").c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool createFolderPath(const std::string& path) {
    if (path.size() > kMaxFolderPath) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return createFolderLevels(
        path, [](const std::string& level) { return CreateDirectoryW(widen(level).c_str(), nullptr) != FALSE; },
        [] { return GetLastError() == ERROR_ALREADY_EXISTS; });
}

bool removeFile(const std::string& path) {
    const std::wstring wide = widen(path);
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileW(wide.c_str())) {
        return true;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
