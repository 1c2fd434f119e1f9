/*
 * Turns folder choices into the texts the wizard shows: the joined folder after a browse, the
 * drive root of a path, a size in kilobytes and the start page's summary of folder and group.
 */
#include "logic/FolderText.h"

#include "logic/Path.h"

namespace {

constexpr std::string::size_type kMaxPath = 259;

} // namespace

std::optional<std::string> folderTextAfterBrowse(const std::string& chosen, const std::string& directoryName) {
    // A drive root keeps its one backslash.
    std::string text = joinPath(chosen, directoryName.c_str());
    // A joined path of 260 characters or more gives none.
    if (text.size() > kMaxPath)
        return std::nullopt;
    return text;
}

std::string spaceRootOf(const std::string& path) {
    // "C:\Apps" gives "C:\"; a path without a drive letter, a UNC one too, is returned whole.
    if (path.size() >= 2 && path[1] == ':')
        return path.substr(0, 1) + ":\\";
    return path;
}

std::string kilobyteText(std::uint32_t kilobytes) {
    return std::to_string(kilobytes) + " KB";
}

std::string startSummary(const std::string& folderHeading, const std::string& folder, const std::string& groupHeading,
                         const std::string& group) {
    return folderHeading + "\r\n  " + folder + "\r\n\r\n" + groupHeading + "\r\n  " + group;
}
