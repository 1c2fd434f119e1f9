/*
 * Wraps the Win32 file calls behind narrow-string paths, each widened before the call.
 * createFolderPath checks the length, then leaves the level-by-level work to createFolderLevels
 * with CreateDirectoryW and an already-exists test. canonicalPath first resolves the full path,
 * then walks back from its end until some start of it exists, so that it can give long names for
 * that part.
 */
#include "base/system/FileSystem.h"

#include "base/records/FolderCreation.h"
#include "base/system/WideText.h"

#include <windows.h>

bool fileExists(const char* path) {
    return GetFileAttributesW(widen(path ? path : "").c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool createFolderPath(const std::string& path) {
    if (path.size() > kMaxFolderPath) {
        // Setting the error here lets callers read GetLastError the same way as after a failed
        // CreateDirectoryW.
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return createFolderLevels(
        path, [](const std::string& level) { return CreateDirectoryW(widen(level).c_str(), nullptr) != FALSE; },
        [] { return GetLastError() == ERROR_ALREADY_EXISTS; });
}

bool removeFile(const std::string& path) {
    const std::wstring wide = widen(path);
    // DeleteFileW refuses read-only files, so the attributes are cleared first. The result of that
    // call is ignored, since the delete's own result decides.
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileW(wide.c_str())) {
        return true;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::string canonicalPath(const std::string& path) {
    const std::wstring wide = widen(path);
    DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return path;
    }
    std::wstring full(size, L'\0');
    size = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    // A result at least as large as the buffer is a needed size, not a written length, so the path
    // is kept as given.
    if (size == 0 || size >= full.size()) {
        return path;
    }
    full.resize(size);
    // The longest start of it that exists, in long names, and the rest as
    // it is.
    std::wstring rest;
    std::wstring existing = full;
    for (;;) {
        DWORD longSize = GetLongPathNameW(existing.c_str(), nullptr, 0);
        if (longSize > 0) {
            std::wstring longName(longSize, L'\0');
            longSize = GetLongPathNameW(existing.c_str(), longName.data(), longSize);
            if (longSize > 0 && longSize < longName.size()) {
                longName.resize(longSize);
                return narrow(longName + rest);
            }
        }
        const std::wstring::size_type slash = existing.find_last_of(L'\\');
        // In C:\x the last backslash is at index 2, so the loop stops at the drive root and keeps
        // the full path rather than trying C: alone.
        if (slash == std::wstring::npos || slash < 3) {
            return narrow(full);
        }
        rest = existing.substr(slash) + rest;
        existing.resize(slash);
    }
}
