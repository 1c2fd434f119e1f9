/*
 * Reads an executable's version resource into a buffer the object keeps, then copies out its fixed
 * part and its first translation. The version.dll functions are looked up once per process through
 * local statics. Each failing step returns early with valid still false, and valid is set only
 * after the fixed part's signature is checked.
 */
#include "base/system/FileVersionInfo.h"

#include <cstring>

#include "base/system/SystemLibrary.h"
#include "base/system/WideText.h"

namespace {

using GetFileVersionInfoSizeFunction = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
using GetFileVersionInfoFunction = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
using VerQueryValueFunction = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);

} // namespace

FileVersionInfo::FileVersionInfo(const std::string& path) {
    // GetFileVersionInfo maps the file as data; loading it as a module would
    // run its start-up code inside the installer.
    static const auto getSize =
        systemFunction<GetFileVersionInfoSizeFunction>("version.dll", "GetFileVersionInfoSizeW");
    static const auto getInfo = systemFunction<GetFileVersionInfoFunction>("version.dll", "GetFileVersionInfoW");
    static const auto queryValue = systemFunction<VerQueryValueFunction>("version.dll", "VerQueryValueW");
    if (!getSize || !getInfo || !queryValue)
        return;

    const std::wstring widePath = widen(path);
    DWORD ignored = 0;
    DWORD size = getSize(widePath.c_str(), &ignored);
    if (size == 0) {
        return;
    }
    block.resize(size);
    if (!getInfo(widePath.c_str(), 0, size, block.data())) {
        // The buffer is emptied so that a failed read keeps no partial data.
        block.clear();
        return;
    }
    void* value = nullptr;
    UINT length = 0;
    // The root query gives the VS_FIXEDFILEINFO. A missing or shorter value is not copied, so
    // fixed stays zeroed.
    if (!queryValue(block.data(), L"\\", &value, &length) || !value || length < sizeof(VS_FIXEDFILEINFO)) {
        return;
    }
    std::memcpy(&fixed, value, sizeof(fixed));

    // Translation entries are pairs of 16-bit values, language then code page. Only the first pair
    // is read; without one, the defaults 0 and 1252 stay.
    if (queryValue(block.data(), L"\\VarFileInfo\\Translation", &value, &length) && value && length >= 4) {
        const auto* translation = static_cast<const std::uint16_t*>(value);
        language = translation[0];
        codePage = translation[1];
    }
    // dwSignature must hold the marker VS_FIXEDFILEINFO requires. A block without it leaves valid
    // false even though fixed was already filled.
    valid = fixed.dwSignature == 0xFEEF04BD;
}
