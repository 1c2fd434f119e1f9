/*
 * Handles Windows paths as text. It joins and splits at backslashes, and it builds a comparable
 * form that the comparisons work on. It also checks that a folder is a full drive or share path.
 */
#include "base/text/Path.h"

#include <algorithm>
#include <cctype>
#include <vector>

std::string joinPath(const std::string& folder, const char* name) {
    std::string path = folder;
    if (name) {
        // A null name returns the folder unchanged.
        if (!path.empty() && path.back() != '\\') {
            path += '\\';
        }
        path += name;
    }
    return path;
}

void splitPath(const std::string& path, std::string& folder, std::string& fileName) {
    std::string::size_type cut = path.rfind('\\');
    if (cut == std::string::npos) {
        folder.clear();
        fileName = path;
        return;
    }
    folder = path.substr(0, cut);
    fileName = path.substr(cut + 1);
}

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string comparablePath(const std::string& path) {
    std::string result;
    result.reserve(path.size());
    for (char c : path) {
        result += c == '/' ? '\\' : lower(c);
    }
    // Trailing backslashes are dropped only past three characters, so "c:\" keeps its own while
    // "C:\Tool\\" becomes "c:\tool".
    while (result.size() > 3 && result.back() == '\\') {
        result.pop_back();
    }
    return result;
}

bool samePath(const std::string& first, const std::string& second) {
    return comparablePath(first) == comparablePath(second);
}

bool isWithinFolder(const std::string& inner, const std::string& outer) {
    std::string in = comparablePath(inner);
    std::string out = comparablePath(outer);
    if (out.empty()) {
        return false;
    }
    if (in.size() == out.size()) {
        return in == out;
    }
    return in.size() > out.size() && in.compare(0, out.size(), out) == 0 &&
           (out.back() == '\\' || in[out.size()] == '\\');
}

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
    // Trailing empty parts left by a final separator are dropped, keeping at least one part: "C:\"
    // leaves only "C:" and fails the drive test.
    while (parts.size() > 1 && parts.back().empty()) {
        parts.pop_back();
    }
    for (const std::string& name : parts) {
        if (name == "." || name == "..") {
            return false;
        }
    }
    // Example: \\server\share\Tool splits into "", "", server, share and Tool, the five parts a
    // share path needs; \\server\share alone has only four.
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
