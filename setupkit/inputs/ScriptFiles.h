#pragma once

#include "setupkit/inputs/PackageFolder.h"

#include <string>
#include <vector>

// An archive entry of a file line, with the first line that names it.
struct NamedEntry {
    std::string name;    // as the line has it, once expanded: "bin/tool.exe" keeps its slash
    std::string section; // APPLICATION_FILES, SHARED_FILES or SYSTEM_FILES
    int line = 0;        // counted from 1 within the section
};

// What a setup script wants a package to hold, read with setup's own context
// and plan once for every language the script offers, so that a value a
// language file changes is seen too.
struct ScriptFiles {
    // The entries of every file line setup carries out, in the order of the
    // script. Setup looks entries up without regard to the case of ASCII
    // letters, so a name that differs from an earlier one only so is the
    // same entry and is listed once; "/" and "\" differ.
    std::vector<NamedEntry> entries;
    // Files of the setup folder by their names in it, "/" between folders:
    // the script, the language files, and what the script points to in the
    // folder (licence, readme, pictures, programs run before or after).
    std::vector<std::string> setupFolderFiles;
    // Files of the setup folder that setup uses when they are there: the
    // registration tool, when a line registers a component.
    std::vector<std::string> optionalFiles;
};

// Throws FileException when the script or the language file it starts with
// cannot be read; a missing language file of the others is only listed.
ScriptFiles readScriptFiles(const PackageFolder& folder);
