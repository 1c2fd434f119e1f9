#include "setup/logic/TargetFolderRules.h"

#include "base/text/Path.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr std::string::size_type kMaxPath = 259;

} // namespace

bool isFullFolderPath(const std::string& folder) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : folder) {
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    while (parts.size() > 1 && parts.back().empty()) {
        parts.pop_back();
    }
    for (const std::string& name : parts) {
        if (name == "." || name == "..") {
            return false;
        }
    }
    const bool drive = folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':' &&
                       (folder[2] == '\\' || folder[2] == '/');
    if (drive) {
        // "C:", then at least one name, and no empty part between names.
        return parts.size() >= 2 &&
               std::none_of(parts.begin() + 1, parts.end(), [](const std::string& name) { return name.empty(); });
    }
    // "", "", server, share, then at least one name.
    return parts.size() >= 5 && parts[0].empty() && parts[1].empty() &&
           std::none_of(parts.begin() + 2, parts.end(), [](const std::string& name) { return name.empty(); });
}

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
