#include "base/system/SystemLibrary.h"

#include <map>
#include <mutex>
#include <string>

namespace {

constexpr DWORD kSearchSystem32 = 0x00000800; // LOAD_LIBRARY_SEARCH_SYSTEM32

bool searchRestricted = false;

// The names of system DLLs are ASCII.
std::wstring wideName(const char* name) {
    return std::wstring(name, name + std::char_traits<char>::length(name));
}

HMODULE loadFromSystemFolder(const char* dllName) {
    if (searchRestricted)
        return LoadLibraryExW(wideName(dllName).c_str(), nullptr, kSearchSystem32);
    // Older systems know no restricted search: the full path leaves the
    // loader no folder to choose.
    wchar_t folder[MAX_PATH] = {};
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    return LoadLibraryW((std::wstring(folder) + L"\\" + wideName(dllName)).c_str());
}

} // namespace

void restrictDllSearch() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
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

FARPROC systemFunction(const char* dllName, const char* functionName) {
    static std::mutex lock;
    static std::map<std::string, HMODULE> loaded;
    std::lock_guard<std::mutex> guard(lock);
    auto found = loaded.find(dllName);
    if (found == loaded.end())
        found = loaded.emplace(dllName, loadFromSystemFolder(dllName)).first;
    return found->second ? GetProcAddress(found->second, functionName) : nullptr;
}
