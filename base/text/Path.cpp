#include "base/text/Path.h"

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
