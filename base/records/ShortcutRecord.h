#pragma once

#include <optional>
#include <string>
#include <vector>

class VariableStore;

// A line of SHORTCUTS:
// "type,link path,target,arguments,icon file,icon index,show command,folder".
// Type "s" makes a shell link (.lnk), "i" or "w" an Internet shortcut (.url)
// whose target is its address. Fields hold no escaped commas. The link path
// and a shell link's target are expanded once more.
struct ShortcutRecord {
    enum Kind { ShellLink, InternetShortcut, UnknownKind };

    std::string line; // the expanded line
    Kind kind = UnknownKind;
    std::string kindText; // the first field as written
    std::string linkPath; // without the extension; empty: the line is refused
    std::string folder;   // where the shortcut goes: the link path before its last backslash
    std::string file;     // the link path with ".lnk" or ".url"
    std::string target;   // the program or document, or the address
    // Shell links only; an empty text leaves the link's own setting.
    std::string arguments;
    std::string iconFile;
    int iconIndex = 0;
    std::optional<int> showCommand;
    std::string workingFolder;
};

ShortcutRecord decodeShortcutFields(const std::vector<std::string>& fields, VariableStore& variables);
ShortcutRecord decodeShortcutLine(const std::string& line, VariableStore& variables);

// The texts the error list gets for a shortcut that could not be made.
constexpr const char* kEmptyLinkPathError = "bad format Shortcut record:link path is empty";
std::string shortcutFolderError(const ShortcutRecord& record);
std::string unknownShortcutKindError(const ShortcutRecord& record);
std::string cannotSaveShortcutError(const ShortcutRecord& record);
