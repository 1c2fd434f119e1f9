/*
 * Narrows where the process loads DLLs from. Both kernel32 functions are looked up at run time, so
 * the program still starts where they are absent. The flag it keeps is what dllSearchRestricted
 * later reports.
 */
#include "base/system/DllSearch.h"

#include <windows.h>

namespace {

constexpr DWORD kSearchSystem32 = 0x00000800; // LOAD_LIBRARY_SEARCH_SYSTEM32

bool searchRestricted = false;

} // namespace

void restrictDllSearch() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    // The flag is set only when the system-folder-only search took effect. The SetDllDirectoryW
    // fallback leaves it false, because only the current folder leaves the search there.
    if (setDefault && setDefault(kSearchSystem32)) {
        searchRestricted = true;
        return;
    }
    // Without it, at least the current folder leaves the search.
    using SetDllDirectoryFunction = BOOL(WINAPI*)(LPCWSTR);
    auto setDirectory =
        reinterpret_cast<SetDllDirectoryFunction>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryW")));
    if (setDirectory)
        setDirectory(L"");
}

bool dllSearchRestricted() {
    return searchRestricted;
}
