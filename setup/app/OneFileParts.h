#pragma once

#include <string>
#include <vector>

// A setup that is one file: its launcher (setup/launcher) checked the parts
// the file carries, extracted them into a new folder below the temporary
// folder that only administrators may change, and started setup.exe from
// there with "-p" and the one file's path. The script, the language files,
// what the script points to and setup.zip are all found in that folder, as
// in a setup folder, and nothing beside the one file is read, loaded or
// started; the launcher removes the folder when setup has ended.

// Makes the folder of the parts the current one, where setup.zip is looked
// for. Throws WinException when it cannot.
void enterPartsFolder(const std::string& folder);

// The names of the files below the folder, in every folder below it, "/"
// between folders: the parts the launcher extracted.
std::vector<std::string> partNamesIn(const std::string& folder);
