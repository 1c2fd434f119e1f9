#pragma once

#include <string>
#include <vector>

// Line flags of the file sections.
enum FileLineFlags {
    RegisterComponentFlag = 2,
    SharedFileFlag = 4,
    NotLoggedFlag = 8,
};

// A line of APPLICATION_FOLDERS, SHARED_FOLDERS or SYSTEM_FOLDERS: the folder
// to create with every missing folder above it.
struct FolderRecord {
    std::string line;   // the expanded line
    std::string folder; // its first field, without one trailing backslash
    // False when the folder is longer than a path may be: nothing is made.
    bool valid = false;
};

FolderRecord decodeFolderFields(const std::vector<std::string>& fields);
FolderRecord decodeFolderLine(const std::string& line);

// A line of APPLICATION_FILES, SHARED_FILES or SYSTEM_FILES:
// "ignored,entry,target,flags,overwrite mode".
struct FileRecord {
    std::string line; // the expanded line
    // False for a line of fewer than three fields or a target longer than a
    // path may be: the line is passed over.
    bool valid = false;
    std::string entry;  // the archive entry
    std::string target; // the path installed
    int flags = 0;      // FileLineFlags
    int mode = 0;       // the overwrite mode (OverwriteRule.h)

    // The folder of the target, made when missing: the text before its last
    // backslash, empty when there is none.
    std::string targetFolder() const;
};

FileRecord decodeFileFields(const std::vector<std::string>& fields);
FileRecord decodeFileLine(const std::string& line);

// The registration tools a component may be registered with, in the order
// they are tried: the first that exists is used.
struct RegistrationTools {
    std::string bundled; // beside the setup program, when the package ships one
    std::string system;  // the system folder's own
};

// The command line that registers a component silently: both paths quoted.
std::string registrationCommand(const std::string& tool, const std::string& component);
// The command line that unregisters it silently.
std::string unregistrationCommand(const std::string& tool, const std::string& component);

// The texts the error list gets for a file line that was not carried out,
// and for a component that was not registered.
std::string cannotInstallFileError(const FileRecord& record);
std::string cannotRegisterError(const std::string& component);
