#pragma once

#include <memory>
#include <string>
#include <vector>

// A setup that is one file: setup.exe carrying its installation folder after
// its image (base/archive/PackageOverlay.h). Before anything else the run
// reads every part from its own file, checks it and writes it into a new
// folder below the temporary folder that only administrators may change, and
// makes that folder the current one: the script, the language files, what
// the script points to and setup.zip are all found there, as in a setup
// folder, and nothing beside the one file is read, loaded or started. The
// folder goes when the object does; what is still in use then (a program run
// after the installation) goes at the next restart.
class EmbeddedPackage {
public:
    // The parts of the running program, extracted; none when it carries
    // none, and its files lie beside it. Throws SetupRefusal when the file
    // is damaged (cut short, or changed since it was made), after removing
    // whatever was extracted, and WinException when the parts cannot be
    // written.
    static std::unique_ptr<EmbeddedPackage> extract();

    ~EmbeddedPackage();
    EmbeddedPackage(const EmbeddedPackage&) = delete;
    EmbeddedPackage& operator=(const EmbeddedPackage&) = delete;

    const std::string& folder() const { return partsFolder; }
    // The parts' names, "/" between folders.
    const std::vector<std::string>& partNames() const { return names; }

private:
    EmbeddedPackage(std::string folder, std::wstring previousCurrentFolder);

    std::string partsFolder;
    std::wstring previousCurrentFolder;
    std::vector<std::string> names;
};
