/*
 * Serves a setup whose launcher extracted its parts: one call makes their folder the current one,
 * and the other lists every file below it. The listing descends through addNamesIn, which passes
 * each folder's name down as a prefix, so a file in folder b inside folder a comes out as
 * "a/b/name". Names come in the order the system finds them.
 */
#include "setup/app/OneFileParts.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/system/WinException.h"

#include <windows.h>

namespace {

void addNamesIn(const std::wstring& folder, const std::string& prefix, std::vector<std::string>& names) {
    WIN32_FIND_DATAW found;
    FindHandle search(FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (!search) {
        return;
    }
    do {
        const std::wstring name = found.cFileName;
        // Each folder lists itself and its parent, and following either would never end.
        if (name == L"." || name == L"..") {
            continue;
        }
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            addNamesIn(folder + L"\\" + name, prefix + narrow(name) + "/", names);
        } else {
            names.push_back(prefix + narrow(name));
        }
    } while (FindNextFileW(search.get(), &found));
}

} // namespace

void enterPartsFolder(const std::string& folder) {
    if (!SetCurrentDirectoryW(widen(folder).c_str())) {
        throw WinException("Can't open the folder of the setup's files");
    }
}

std::vector<std::string> partNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    addNamesIn(widen(folder), "", names);
    return names;
}
