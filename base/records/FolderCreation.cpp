/*
 * Creates a folder path through the caller's createOne callback. It tries the whole path first,
 * and only when that fails does it walk down level by level from the first level below the drive
 * or share. levelsExistWhenPathDoes decides whether a refusal for an existing name can end the
 * work at once. A part made only of dots means the levels above the path may not exist.
 */
#include "base/records/FolderCreation.h"

bool levelsExistWhenPathDoes(const std::string& path) {
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type end = path.find_first_of("\\/", start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A part made only of dots, such as "." or "...", counts here; an empty part from a
        // doubled or trailing separator does not.
        if (!part.empty() && part.find_first_not_of('.') == std::string::npos) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
        start = end + 1;
    }
}

bool createFolderLevels(const std::string& path, const std::function<bool(const std::string&)>& createOne,
                        const std::function<bool()>& existed) {
    if (path.size() > kMaxFolderPath) {
        return false;
    }
    std::string copy = path;
    // Only one trailing backslash is dropped, so "C:\A\" is tried as "C:\A".
    if (!copy.empty() && copy.back() == '\\') {
        copy.pop_back();
    }
    if (createOne(copy)) {
        return true;
    }
    if (existed && existed() && levelsExistWhenPathDoes(copy)) {
        return false;
    }

    // The first level that may be created comes after the drive ("C:\") or,
    // for a UNC path, after the server and share ("\\srv\share\").
    std::string::size_type searchBase = 0;
    if (copy.compare(0, 2, "\\\\") == 0) {
        std::string::size_type serverEnd = copy.find('\\', 2);
        if (serverEnd == std::string::npos) {
            return false;
        }
        searchBase = serverEnd + 1;
    }
    // For "C:\A\B", rootEnd is 2 and the walk starts at 3. For "C:" alone, or "\\srv\share" with
    // nothing after the share, there is no separator, so the result is false.
    std::string::size_type rootEnd = copy.find('\\', searchBase);
    if (rootEnd == std::string::npos) {
        return false;
    }

    std::string::size_type scan = rootEnd + 1;
    for (;;) {
        std::string::size_type separator = copy.find('\\', scan);
        bool lastLevel = true;
        bool emptyName = false;
        std::string level = copy;
        if (separator != std::string::npos) {
            level = copy.substr(0, separator);
            emptyName = separator == scan;
            scan = separator + 1;
            lastLevel = scan >= copy.size();
        }
        // Before a doubled backslash the level is the one above it again, or
        // the drive or share itself.
        if (emptyName && !lastLevel) {
            continue;
        }
        // The results for the levels above are not used; each existing parent simply fails and the
        // walk goes on.
        bool created = createOne(level);
        if (lastLevel) {
            return created;
        }
    }
}
