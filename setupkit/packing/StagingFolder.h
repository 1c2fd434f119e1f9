#pragma once

#include <string>
#include <vector>

// Whether a name with "/" between folders names a file inside a folder: every
// part a plain name, none empty, "." or "..", no drive and no backslash.
bool namesAFileInside(const std::string& name);

// The folder an author gathers the files to install in, with pack's rule
// for which of its files an archive entry stands for.
class StagingFolder {
public:
    // Lists every file below the folder. Throws std::filesystem's error when
    // the folder cannot be read.
    explicit StagingFolder(std::string folder);

    const std::string& path() const { return folder; }
    // Every file below the folder, "/" between folders, in byte order.
    const std::vector<std::string>& files() const { return names; }
    // The links below the folder that lead out of it (or nowhere): never
    // packed, so that nothing from elsewhere gets into an archive.
    const std::vector<std::string>& linksLeadingOut() const { return outside; }
    // The file's path on this system.
    std::string pathOf(const std::string& file) const;

    struct Match {
        enum Outcome {
            Found,
            Missing,
            // More than one file matches when case is set aside, none exactly.
            Ambiguous,
            // Empty, absolute, or reaching above the folder.
            NoNameInside,
        };
        Outcome outcome = Missing;
        std::string file; // when found
    };
    // The file an entry stands for: "bin/tool.exe" and "bin\tool.exe" are
    // both the file tool.exe of the folder bin. ASCII letters match without
    // regard to case, as the entry is looked up on Windows, so a folder
    // staged on another system gives the same archive; a file that matches
    // exactly goes first.
    Match find(const std::string& entry) const;

private:
    std::string folder;
    std::vector<std::string> names;
    std::vector<std::string> outside;
};
