#include "base/system/ModuleFolder.h"

#include "base/system/WideText.h"

#include <windows.h>

#include <vector>

std::wstring modulePathWide() {
    // A profile or program folder may be longer than MAX_PATH once its
    // letters are wide; the buffer grows until the name fits.
    std::vector<wchar_t> buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return std::wstring();
        }
        if (length < buffer.size()) {
            return std::wstring(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string modulePath() {
    const std::wstring path = modulePathWide();
    return path.empty() ? std::string() : narrow(path);
}

std::string moduleFolder() {
    std::string path = modulePath();
    std::string::size_type cut = path.rfind('\\');
    return cut == std::string::npos ? path : path.substr(0, cut);
}
