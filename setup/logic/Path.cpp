/*
 * Joins and cuts paths at backslashes only; a forward slash counts as an ordinary character.
 */
#include "logic/Path.h"

std::string joinPath(const std::string& folder, const char* name) {
    std::string path = folder;
    if (name) {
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
    // For "C:\a\b.txt" the folder is "C:\a"; a path ending in a backslash gives an empty file
    // name.
    fileName = path.substr(cut + 1);
}
