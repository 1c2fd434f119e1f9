#pragma once

#include <unzip.h>

#include <string>

// Opens the zip archive at a UTF-8 path for reading; nullptr when it cannot
// be opened. On Windows the file is opened through the wide-character
// functions, so that an archive in a folder of any letters is found.
unzFile openArchiveFile(const std::string& path);
