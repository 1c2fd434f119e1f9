#include "core/FinalActions.h"

ApplicationStart applicationStart(const std::string& path) {
    std::string::size_type slash = path.rfind('\\');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    // Case matters: "APP.EXE" goes through the shell.
    return {folder, path.find(".exe") == std::string::npos};
}
