#pragma once

#include <string>

// Access lists given to files and folders by a test. Under Wine a list
// becomes the Unix permissions of the file, and reads back as the list
// nearest to them: everybody's rights are what Unix grants "other".

// Gives the file or folder the list, written as a descriptor's text
// ("D:(A;OICI;FA;;;WD)"). False when the system refused.
bool setAccessList(const std::string& path, const std::string& descriptor);

// Lets everybody change the file or folder and what is made in it.
bool openToEverybody(const std::string& path);

// The list of a file or folder as Wine makes it, protected from what the
// folder above gives: administrators and the system may change it,
// everybody may read it.
bool closeToOthers(const std::string& path);

// Whether the list of the file or folder has an entry for everybody: what
// Wine shows for a folder made without a list of its own, and never for one
// made with the protected list.
bool listsEverybody(const std::string& path);
