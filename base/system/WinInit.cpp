/*
 * Adds a rename line to WinInit.Ini: both names are encoded to the ANSI code page, the whole file
 * is read, and it is rewritten with insertRenameLine's result.
 */
#include "base/system/WinInit.h"

#include "base/records/ReplacementNames.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <windows.h>

bool listWinInitRename(const std::string& winInitPath, const std::string& target, const std::string& source) {
    // The systems that read the file know only their ANSI code page: a name
    // it cannot spell is not listed, as its look-alike is another file.
    const std::optional<std::string> targetBytes = systemCodec().encode(target, 0);
    const std::optional<std::string> sourceBytes = systemCodec().encode(source, 0);
    if (!targetBytes || !sourceBytes) {
        return false;
    }
    // OPEN_ALWAYS makes a missing file, which then reads as empty; share mode 0 keeps others out
    // between the read and the rewrite.
    FileHandle file(CreateFileW(widen(winInitPath).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return false;
    }
    bool written = false;
    DWORD size = GetFileSize(file.get(), nullptr);
    if (size != INVALID_FILE_SIZE) {
        std::string content(size, '\0');
        DWORD got = 0;
        if (ReadFile(file.get(), content.data(), size, &got, nullptr) && got == size) {
            std::string edited = insertRenameLine(content, *targetBytes, *sourceBytes);
            DWORD put = 0;
            // The edit is written from the start, and SetEndOfFile cuts any old bytes past its
            // end; any failed step leaves written false.
            written = SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN) == 0 &&
                      WriteFile(file.get(), edited.data(), static_cast<DWORD>(edited.size()), &put, nullptr) &&
                      put == edited.size() && SetEndOfFile(file.get());
        }
    }
    return written;
}
