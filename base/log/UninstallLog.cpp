/*
 * Collects the entries of setup.log in memory, one list per section, and renders the whole file at
 * once in text(). The constructors record the log's own path first; addEntry files each entry
 * under the category last set by setCategory, and sectionOf turns a category and kind into a
 * section or drops the entry. Each section keeps a set of the lines it has seen, so a repeated
 * line is stored once, at the place of its first addition. That includes lines taken over from an
 * earlier log, which go ahead of this installation's own. A disabled log ignores every call, so
 * its text() is the headers alone.
 */
#include "base/log/UninstallLog.h"

const char* const kAddRemoveProgramsLines[3] = {
    "key,HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%ProductName%",
    "value,HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%ProductName%,DisplayName,S,"
    "%AddRemoveProgramsDescription%",
    "value,HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%ProductName%,UninstallString,S,"
    "\"%AppDir%\\uninstall.exe\"",
};

namespace {
// Indexed by Section: text() writes kHeaders[section] for each index from Common up to Count, so
// this order must match the enumeration's.
const char* const kHeaders[] = {"[COMMON]", "[SHAREDFILES]", "[STDFILES]", "[APPFILES]", "[APPFOLDERS]",
                                "[APPDIR]", "[REGENTRY]",    "[REGDLLS]",  "[RUNAPPS]"};
}

UninstallLog::UninstallLog(const std::string& applicationFolder, const std::string& fileName, bool disabled)
    : disabled(disabled) {
    if (disabled) {
        return;
    }
    logPath = applicationFolder;
    // A separator is added only when the folder lacks one, so "C:\App" and "C:\App\" both give
    // "C:\App\setup.log"; an empty folder gives "\setup.log".
    if (logPath.empty() || logPath.back() != '\\') {
        logPath += '\\';
    }
    logPath += fileName;
    // The log's own path is passed with an explicit category, which sectionOf puts in [APPFILES],
    // so it is the first line added to that section.
    addEntryIn(FileCategory::Application, InstalledFile, logPath);
}

UninstallLog::UninstallLog(const UninstallLogStart& start)
    : UninstallLog(start.applicationFolder, "setup.log", start.disabled) {
    for (const std::string& line : start.commonLines) {
        addCommon(line);
    }
    if (start.beforeUninstall) {
        // Only the kind matters for an UninstallCommand, which always goes to [RUNAPPS] whatever
        // the current category is.
        addEntry(UninstallCommand, "BeforeUninstall=" + *start.beforeUninstall);
    }
}

void UninstallLog::addCommon(const std::string& text) {
    if (!disabled) {
        sections[Common].lines.push_back(text);
    }
}

void UninstallLog::setCategory(FileCategory category) {
    if (!disabled) {
        current = category;
    }
}

void UninstallLog::addEntry(int kind, const std::string& text) {
    addEntryIn(current, kind, text);
}

// Returns -1 for a kind without a section, and for a category outside the enumeration (for
// instance 3). A shortcut file goes with application files, while an application folder goes to
// [APPDIR] and the folders of every other category go to [APPFOLDERS].
int UninstallLog::sectionOf(FileCategory category, int kind) {
    switch (kind) {
    case InstalledFile:
        switch (category) {
        case FileCategory::Application:
        case FileCategory::ShortcutFile:
            return AppFiles;
        case FileCategory::System:
            return StdFiles;
        case FileCategory::Shared:
            return SharedFiles;
        }
        return -1;
    case CreatedFolder:
        switch (category) {
        case FileCategory::Application:
            return AppDir;
        case FileCategory::System:
        case FileCategory::Shared:
        case FileCategory::ShortcutFile:
            return AppFolders;
        }
        return -1;
    case RegisteredComponent:
        return RegDlls;
    case RegistryKeyEntry:
        return RegEntry;
    case UninstallCommand:
        return RunApps;
    default:
        return -1;
    }
}

void UninstallLog::addEntryIn(FileCategory category, int kind, const std::string& text) {
    if (disabled) {
        return;
    }
    int section = sectionOf(category, kind);
    // An entry whose pair has no section is dropped without a report.
    if (section < 0) {
        return;
    }
    Entries& entries = sections[section];
    // For a duplicate, insert(...).second is false, so the line stays only where it was first
    // added.
    if (entries.seen.insert(text).second) {
        entries.lines.push_back(text);
    }
}

void UninstallLog::takeOver(const InstalledLog& earlier, const std::function<bool(const std::string&)>& keep) {
    if (disabled) {
        return;
    }
    // Only these seven sections are taken over; [COMMON] and [RUNAPPS] come from this installation
    // alone.
    const std::pair<Section, const std::vector<std::string>*> earlierSections[] = {
        {SharedFiles, &earlier.sharedFiles}, {StdFiles, &earlier.systemFiles}, {AppFiles, &earlier.appFiles},
        {AppFolders, &earlier.appFolders},   {AppDir, &earlier.appDir},        {RegEntry, &earlier.registryKeys},
        {RegDlls, &earlier.components},
    };
    for (const auto& [section, listed] : earlierSections) {
        Entries& entries = sections[section];
        // The earlier log lists its newest entry first; the oldest goes
        // first here, before this installation's own.
        std::vector<std::string> older;
        // Worked through: the earlier log lists C, B, A (newest first), and this log already holds
        // D. Walking backwards gives A, B, C, so the lines become A, B, C, D, and text() writes D,
        // C, B, A. A line this log has already seen, or one that keep refuses, is skipped.
        for (auto line = listed->rbegin(); line != listed->rend(); ++line) {
            if (keep(*line) && entries.seen.insert(*line).second) {
                older.push_back(*line);
            }
        }
        entries.lines.insert(entries.lines.begin(), older.begin(), older.end());
    }
}

std::string UninstallLog::text() const {
    std::string out;
    for (int section = 0; section < Count; ++section) {
        out += kHeaders[section];
        out += "\r\n";
        const std::vector<std::string>& lines = sections[section].lines;
        // What was created last comes first, so that an uninstaller removes a
        // folder's content before the folder; [COMMON] keeps its order.
        if (section == Common) {
            for (const std::string& line : lines) {
                out += line + "\r\n";
            }
        } else {
            for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
                out += *line + "\r\n";
            }
        }
    }
    return out;
}
