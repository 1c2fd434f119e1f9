#pragma once

#include <string>
#include <vector>

// A line of INI_FILES: "file,section,key,value" sets one key. Fields hold no
// escaped commas; missing fields are empty texts, so a line never deletes a
// key or a section.
struct IniRecord {
    std::string line; // the expanded line
    std::string file;
    std::string section;
    std::string key;
    std::string value;
    // False without a file name: nothing is written.
    bool valid = false;
};

IniRecord decodeIniFields(std::vector<std::string> fields);
IniRecord decodeIniLine(const std::string& line);

// The error.log line of an entry the file cannot hold in its code page.
std::string cannotWriteIniEntryError(const IniRecord& record);
