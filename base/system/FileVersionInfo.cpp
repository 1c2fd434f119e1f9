#include "base/system/FileVersionInfo.h"

#include <cstring>

#include "base/system/SystemLibrary.h"

namespace {

using GetFileVersionInfoSizeFunction = DWORD(WINAPI*)(LPCSTR, LPDWORD);
using GetFileVersionInfoFunction = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
using VerQueryValueFunction = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);

} // namespace

FileVersionInfo::FileVersionInfo(const std::string& path) {
    // GetFileVersionInfo maps the file as data; loading it as a module would
    // run its start-up code inside the installer.
    static const auto GetFileVersionInfoSizeA =
        systemFunction<GetFileVersionInfoSizeFunction>("version.dll", "GetFileVersionInfoSizeA");
    static const auto GetFileVersionInfoA =
        systemFunction<GetFileVersionInfoFunction>("version.dll", "GetFileVersionInfoA");
    static const auto VerQueryValueA = systemFunction<VerQueryValueFunction>("version.dll", "VerQueryValueA");
    if (!GetFileVersionInfoSizeA || !GetFileVersionInfoA || !VerQueryValueA)
        return;

    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) {
        return;
    }
    block.resize(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) {
        block.clear();
        return;
    }
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\", &value, &length) || !value || length < sizeof(VS_FIXEDFILEINFO)) {
        return;
    }
    std::memcpy(&fixed, value, sizeof(fixed));

    if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length) && value && length >= 4) {
        const auto* translation = static_cast<const std::uint16_t*>(value);
        language = translation[0];
        codePage = translation[1];
    }
    valid = fixed.dwSignature == 0xFEEF04BD;
}
