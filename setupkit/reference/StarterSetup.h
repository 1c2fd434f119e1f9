#pragma once

#include <string>
#include <vector>

// A new setup for an author to start from: a setup folder that checks
// clean, with every section of the script and every text of the language
// file, and a staging folder with what its file lines install.
struct StarterFile {
    std::string name;  // relative, "/" between folders
    std::string bytes; // lines end with CR LF, as setup reads them
};

struct StarterSetup {
    std::vector<StarterFile> setupFolder;
    // Without the uninstaller, which the script installs too: it comes from
    // the build of setup.exe, not from here.
    std::vector<StarterFile> staging;
};

// `year` goes into the copyright notice and the licence.
StarterSetup starterSetup(const std::string& product, const std::string& company, int year);

// The uninstaller's name in the staging folder and in the script.
constexpr const char* kStarterUninstaller = "uninstall.exe";

// Why a name cannot be a product's or a maker's: it ends up in folder names,
// shortcuts and registry keys. Empty when it can.
std::string starterNameProblem(const std::string& name);
