#include "base/system/SystemLibrary.h"

#include "base/system/DllSearch.h"

#include <map>
#include <mutex>
#include <string>

namespace {

constexpr DWORD kSearchSystem32 = 0x00000800; // LOAD_LIBRARY_SEARCH_SYSTEM32

// The names of system DLLs are ASCII.
std::wstring wideName(const char* name) {
    return std::wstring(name, name + std::char_traits<char>::length(name));
}

HMODULE loadFromSystemFolder(const char* dllName) {
    if (dllSearchRestricted())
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

FARPROC systemFunction(const char* dllName, const char* functionName) {
    static std::mutex lock;
    static std::map<std::string, HMODULE> loaded;
    std::lock_guard<std::mutex> guard(lock);
    auto found = loaded.find(dllName);
    if (found == loaded.end())
        found = loaded.emplace(dllName, loadFromSystemFolder(dllName)).first;
    return found->second ? GetProcAddress(found->second, functionName) : nullptr;
}
