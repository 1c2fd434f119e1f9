/*
 * Lists each prefix of a folder path ending before a backslash, then the folder itself: "C:\A\B"
 * gives "C:\A" and "C:\A\B".
 */
#include "base/records/ShortcutFolderLevels.h"

std::vector<std::string> shortcutFolderLevels(const std::string& folder) {
    std::vector<std::string> levels;
    bool driveForm = folder.size() > 1 && folder[1] == ':';
    std::string::size_type start = driveForm ? 3 : 1;
    for (std::string::size_type i = start; i + 1 < folder.size(); ++i) {
        if (folder[i] == '\\') {
            levels.push_back(folder.substr(0, i));
        }
    }
    levels.push_back(folder);
    return levels;
}
