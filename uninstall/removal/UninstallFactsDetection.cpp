#include "uninstall/removal/UninstallFactsDetection.h"

#include "base/system/FileSystem.h"
#include "base/system/RegistryAccess.h"
#include "base/system/SystemDetection.h"
#include "base/text/Path.h"

#include <shlobj.h>
#include <windows.h>

namespace {

// Every folder the shell names, for the user and for all users. A system
// that does not know one of them names none, and that entry stays empty.
const int kShellFolders[] = {
    CSIDL_DESKTOPDIRECTORY,
    CSIDL_COMMON_DESKTOPDIRECTORY,
    CSIDL_STARTMENU,
    CSIDL_COMMON_STARTMENU,
    CSIDL_PROGRAMS,
    CSIDL_COMMON_PROGRAMS,
    CSIDL_STARTUP,
    CSIDL_COMMON_STARTUP,
    CSIDL_ALTSTARTUP,
    CSIDL_COMMON_ALTSTARTUP,
    CSIDL_PROFILE,
    CSIDL_APPDATA,
    CSIDL_LOCAL_APPDATA,
    CSIDL_COMMON_APPDATA,
    CSIDL_PERSONAL,
    CSIDL_COMMON_DOCUMENTS,
    CSIDL_MYPICTURES,
    CSIDL_COMMON_PICTURES,
    CSIDL_MYMUSIC,
    CSIDL_COMMON_MUSIC,
    CSIDL_MYVIDEO,
    CSIDL_COMMON_VIDEO,
    CSIDL_FAVORITES,
    CSIDL_COMMON_FAVORITES,
    CSIDL_TEMPLATES,
    CSIDL_COMMON_TEMPLATES,
    CSIDL_ADMINTOOLS,
    CSIDL_COMMON_ADMINTOOLS,
    CSIDL_SENDTO,
    CSIDL_RECENT,
    CSIDL_NETHOOD,
    CSIDL_PRINTHOOD,
    CSIDL_INTERNET_CACHE,
    CSIDL_COOKIES,
    CSIDL_HISTORY,
    CSIDL_FONTS,
    CSIDL_RESOURCES,
    CSIDL_CDBURN_AREA,
    CSIDL_WINDOWS,
    CSIDL_SYSTEM,
    CSIDL_SYSTEMX86,
    CSIDL_PROGRAM_FILES,
    CSIDL_PROGRAM_FILESX86,
    CSIDL_PROGRAM_FILES_COMMON,
    CSIDL_PROGRAM_FILES_COMMONX86,
};

// The Program Files and Common Files folders as the registry names them:
// a 64-bit system names its own and the 32-bit forms.
const char* const kProgramFolderValues[] = {
    "ProgramFilesDir", "ProgramFilesDir (x86)", "ProgramW6432Dir",
    "CommonFilesDir",  "CommonFilesDir (x86)",  "CommonW6432Dir",
};

} // namespace

UninstallFacts detectUninstallFacts(const SystemFacts& system, const std::string& logFolder) {
    UninstallFacts facts;
    facts.logFolder = logFolder;
    facts.registrationTool = joinPath(system.folders.system, "regsvr32.exe");

    const SystemFolders& folders = system.folders;
    facts.protectedFolders = {
        folders.programFiles,
        folders.commonFiles,
        folders.windows,
        folders.system,
        folders.temp,
        folders.desktop,
        folders.startUp,
        folders.startMenu,
        folders.startMenuPrograms,
        folders.commonDesktop,
        folders.commonStartUp,
        folders.commonStartMenu,
        folders.commonStartMenuPrograms,
    };
    for (int csidl : kShellFolders) {
        facts.protectedFolders.push_back(shellFolderPath(csidl));
    }
    RegistryAccess registry;
    for (const char* name : kProgramFolderValues) {
        std::string folder;
        if (registry.getString("Microsoft\\Windows\\CurrentVersion", name, folder)) {
            facts.protectedFolders.push_back(folder);
        }
    }
    // Empty entries stand for folders the system does not have; the
    // temporary folder comes with a trailing backslash, the others without.
    std::vector<std::string> named;
    for (std::string& folder : facts.protectedFolders) {
        while (folder.size() > 3 && folder.back() == '\\') {
            folder.pop_back();
        }
        if (!folder.empty()) {
            named.push_back(std::move(folder));
        }
    }
    // Each also as Windows resolves it: the temporary folder may be given
    // in short names.
    for (std::size_t i = 0, count = named.size(); i < count; ++i) {
        std::string resolved = canonicalPath(named[i]);
        if (!samePath(resolved, named[i])) {
            named.push_back(std::move(resolved));
        }
    }
    facts.protectedFolders = std::move(named);
    return facts;
}

void checkResolvedPaths(std::vector<RemovalStep>& steps, const UninstallFacts& facts) {
    for (RemovalStep& step : steps) {
        if (!step.allowed || step.kind == RemovalStep::RegistryKey || step.kind == RemovalStep::RestoreValues ||
            step.kind == RemovalStep::EmptyKey) {
            continue;
        }
        const std::string resolved = canonicalPath(step.target);
        step.allowed = step.kind == RemovalStep::Folder ? mayRemoveFolder(resolved, facts.protectedFolders)
                                                        : isSafeLocalPath(resolved);
    }
}
