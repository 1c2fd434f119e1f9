/*
 * Gives the POSIX form of the host calls: an iconv codec, the arguments as passed, the program
 * folder from /proc, file times from stat, and the clock offset from localtime_r.
 */
#include "setupkit/inputs/HostSystem.h"

#include "base/text/IconvCodec.h"

#include <sys/stat.h>

#include "base/text/Utf8Path.h"
#include <ctime>

#include <filesystem>

const TextCodec& hostCodec() {
    // Built on first use and shared by every caller for the rest of the run.
    static const IconvCodec codec;
    return codec;
}

std::vector<std::string> hostArguments(int argc, char** argv) {
    // Skips argv[0]; the arguments pass on as their bytes, unchanged.
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string runningProgramFolder() {
    std::error_code failed;
    // /proc/self/exe is the Linux link to the running program; where it cannot be read, the folder
    // comes back empty.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : utf8OfPath(program.parent_path());
}

std::optional<std::int64_t> lastWriteTime(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(status.st_mtime);
}

std::int64_t localClockOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    // tm_gmtoff is the seconds east of UTC at this moment, daylight saving included, e.g. 3600 for
    // an hour ahead.
    return local.tm_gmtoff;
}

void useBinaryOutput() {
    // POSIX streams never change the bytes.
}
