#include "setup/logic/TargetFolderRules.h"

#include "base/text/Path.h"

namespace {

constexpr std::string::size_type kMaxPath = 259;

} // namespace

std::optional<std::string> folderTextAfterBrowse(const std::string& chosen, const std::string& directoryName) {
    // A drive root keeps its one backslash.
    std::string text = joinPath(chosen, directoryName.c_str());
    if (text.size() > kMaxPath)
        return std::nullopt;
    return text;
}

std::string spaceRootOf(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':')
        return path.substr(0, 1) + ":\\";
    return path;
}

std::uint32_t kilobytesOf(std::uint64_t bytes) {
    // Cut to 32 bits, 4 TiB free would read as none and refuse the folder;
    // at the largest number it still passes any requirement the script states.
    std::uint64_t kilobytes = bytes >> 10;
    return kilobytes > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(kilobytes);
}

std::string kilobyteText(std::uint32_t kilobytes) {
    return std::to_string(kilobytes) + " KB";
}

std::string startSummary(const std::string& folderHeading, const std::string& folder, const std::string& groupHeading,
                         const std::string& group) {
    return folderHeading + "\r\n  " + folder + "\r\n\r\n" + groupHeading + "\r\n  " + group;
}
