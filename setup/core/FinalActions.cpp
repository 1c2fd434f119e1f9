#include "core/FinalActions.h"

#include "support/Path.h"

ApplicationStart applicationStart(const std::string& path) {
    ApplicationStart start;
    std::string fileName;
    splitPath(path, start.folder, fileName);
    // Case matters: "APP.EXE" goes through the shell.
    start.throughShell = path.find(".exe") == std::string::npos;
    return start;
}
