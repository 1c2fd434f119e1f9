/*
 * Lists a staging folder's regular files once, at construction, and maps archive entries onto
 * them. A symlink whose target cannot be resolved, or resolves outside the folder, goes to outside
 * instead of names. find() turns backslashes into slashes and rejects names that could leave the
 * folder. It then tries an exact binary search, followed by an ASCII case-insensitive scan.
 */
#include "setupkit/packing/StagingFolder.h"

#include "base/text/Utf8Path.h"
#include <algorithm>

#include <filesystem>

namespace {

std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

bool namesAFileInside(const std::string& name) {
    if (name.empty() || name.find_first_of(":\\") != std::string::npos) {
        return false;
    }
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type end = name.find('/', start);
        std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // So "a//b" and "a/" fail on an empty part, and "a/../b" fails on "..".
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
        start = end + 1;
    }
}

StagingFolder::StagingFolder(std::string folder) : folder(std::move(folder)) {
    const std::filesystem::path root = pathOfUtf8(this->folder);
    // Targets are canonical, so the root must be too, or a root reached through a link would put
    // every target outside it.
    const std::filesystem::path realRoot = std::filesystem::canonical(root);
    // Links to folders are not followed; a link to a file counts only when
    // it stays inside the folder.
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = genericUtf8OfPath(item.path().lexically_relative(root));
        // is_symlink looks at the link itself, while is_regular_file below follows it, so a link
        // to a file inside is listed as a file.
        if (item.is_symlink()) {
            std::error_code failed;
            const std::filesystem::path target = std::filesystem::canonical(item.path(), failed);
            const std::filesystem::path inside = target.lexically_relative(realRoot);
            if (failed || inside.empty() || *inside.begin() == "..") {
                outside.push_back(name);
                continue;
            }
        }
        if (item.is_regular_file()) {
            names.push_back(name);
        }
    }
    // find's binary search needs this byte order.
    std::sort(names.begin(), names.end());
    std::sort(outside.begin(), outside.end());
}

std::string StagingFolder::pathOf(const std::string& file) const {
    return utf8OfPath(pathOfUtf8(folder) / pathOfUtf8(file));
}

StagingFolder::Match StagingFolder::find(const std::string& entry) const {
    std::string wanted = entry;
    std::replace(wanted.begin(), wanted.end(), '\\', '/');
    Match match;
    if (!namesAFileInside(wanted)) {
        match.outcome = Match::NoNameInside;
        return match;
    }
    if (std::binary_search(names.begin(), names.end(), wanted)) {
        match.outcome = Match::Found;
        match.file = wanted;
        return match;
    }
    std::string key = lowered(wanted);
    for (const std::string& name : names) {
        if (lowered(name) == key) {
            // A second case-insensitive hit makes the match Ambiguous, and no hit leaves it
            // Missing: with "Bin/A.exe" and "bin/a.exe" staged, "BIN/A.EXE" is Ambiguous.
            match.outcome = match.file.empty() ? Match::Found : Match::Ambiguous;
            match.file = name;
        }
    }
    return match;
}
