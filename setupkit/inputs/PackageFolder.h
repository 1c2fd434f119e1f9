#pragma once

#include "base/archive/ArchiveListing.h"
#include "base/script/SetupContext.h"

#include <optional>
#include <string>
#include <vector>

// A setup folder on disk as an author has it: the script, the language
// files, what they point to, and setup.zip when it has been packed.
class PackageFolder {
public:
    explicit PackageFolder(std::string folder) : folder(std::move(folder)) {}

    const std::string& path() const { return folder; }
    // A file of the folder by its name, its bytes; none when it cannot be read.
    std::optional<std::string> readFile(const std::string& name) const;
    bool contains(const std::string& name) const;
    // Reads the folder's files as setup.exe reads them from its own folder.
    DocumentReader reader() const;
    // The entries of setup.zip; none when the folder has no archive (or one
    // that cannot be read).
    std::optional<std::vector<ArchiveEntryInfo>> archive() const;

    // Takes these entries for setup.zip instead of the folder's own file:
    // the archive pack is about to write, checked before it is written.
    void replaceArchive(std::vector<ArchiveEntryInfo> entries) { replacement = std::move(entries); }
    bool archiveReplaced() const { return replacement.has_value(); }

private:
    std::string pathOf(const std::string& name) const;

    std::string folder;
    std::optional<std::vector<ArchiveEntryInfo>> replacement;
};
