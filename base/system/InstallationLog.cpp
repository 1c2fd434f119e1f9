/*
 * Locates and loads the two files an installation keeps in its folder: setup.log and the ownership
 * file beside it. Each load reads the whole file, up to kLargestLog bytes, and then hands the
 * bytes to its decoder. It gives nothing when the read fails.
 */
#include "base/system/InstallationLog.h"

#include "base/log/LogEncoding.h"
#include "base/system/WholeFile.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"

namespace {

// A log larger than this is no log of a setup: it is refused unread.
constexpr std::uint64_t kLargestLog = 16 * 1024 * 1024;

} // namespace

std::string installationLogPath(const std::string& folder) {
    return joinPath(folder, "setup.log");
}

std::optional<InstalledLog> loadInstallationLog(const std::string& folder) {
    bool whole = false;
    std::optional<std::string> text = readWholeFile(installationLogPath(folder), kLargestLog, &whole);
    // A file over the limit leaves whole false and is refused; its first part is never decoded.
    if (!text || !whole) {
        return std::nullopt;
    }
    return readInstalledLog(decodeLog(*text, LogFormat::Sections, systemCodec()));
}

std::optional<Ownership> loadOwnership(const std::string& folder) {
    bool whole = false;
    std::optional<std::string> text = readWholeFile(joinPath(folder, kOwnershipFileName), kLargestLog, &whole);
    if (!text || !whole) {
        return std::nullopt;
    }
    return decodeOwnership(*text);
}
