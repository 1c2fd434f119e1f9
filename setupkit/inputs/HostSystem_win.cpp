#include "setupkit/inputs/HostSystem.h"

#include "base/system/ProgramArguments.h"
#include "base/system/WideText.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

// FILETIME counts 100 ns steps from 1601-01-01; 1970 is that many seconds later.
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;

std::int64_t ticksOf(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

} // namespace

const TextCodec& hostCodec() {
    return systemCodec();
}

std::vector<std::string> hostArguments(int, char**) {
    return programArguments();
}

std::string runningProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) {
        return std::string();
    }
    std::string program = narrow(std::wstring(path, length));
    std::string::size_type cut = program.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : program.substr(0, cut);
}

std::optional<std::int64_t> lastWriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    return ticksOf(data.ftLastWriteTime) / 10000000 - kSecondsFrom1601To1970;
}

std::int64_t localClockOffset() {
    // The very conversion setup undoes with LocalFileTimeToFileTime: both use
    // the zone's bias of the moment, not the one of the date converted.
    FILETIME now, local;
    GetSystemTimeAsFileTime(&now);
    if (!FileTimeToLocalFileTime(&now, &local)) {
        return 0;
    }
    return (ticksOf(local) - ticksOf(now)) / 10000000;
}

void useBinaryOutput() {
    _setmode(_fileno(stdout), _O_BINARY);
}
