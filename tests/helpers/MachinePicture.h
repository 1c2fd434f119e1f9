#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// What a machine holds at one moment, for a test that must show that a run
// left it as it was: every file and folder under a drive and every key and
// value under some registry keys. A file is seen by its size, its times and
// its attributes, a value by its type and data.
class MachinePicture {
public:
    // Files and folders below the folder, except the excluded ones and what
    // lies below them. Links to folders are seen, not followed. With
    // contents, a file's bytes are seen too (a check sum of them).
    enum class Contents { Ignored, Seen };
    void addFiles(const std::string& folder, const std::vector<std::string>& excluded = {},
                  Contents contents = Contents::Ignored);
    // The key with every sub-key and value, except the excluded sub-keys
    // (paths below the key) and what lies below them. Named in the picture
    // as `name` followed by the path.
    void addKey(HKEY root, const std::string& path, const std::string& name,
                const std::vector<std::string>& excluded = {});

    // What differs, one line each, sorted by name: "+ name" (new), "- name"
    // (gone) and "~ name" (changed), the value or the file as seen last.
    std::vector<std::string> differencesTo(const MachinePicture& later) const;

private:
    void addTree(HKEY key, const std::string& name, const std::string& relative,
                 const std::vector<std::string>& excluded);

    std::map<std::string, std::string> entries;
};
