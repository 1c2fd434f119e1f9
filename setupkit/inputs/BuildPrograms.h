#pragma once

#include <string>
#include <vector>

// Where setupkit finds a program of the build it belongs to (setup.exe, the
// uninstaller): beside itself, else in the 32-bit deliverable of the same
// build ("dist/native" beside "dist/win32"). In that order, as paths.
std::vector<std::string> buildProgramPaths(const std::string& programFolder, const std::string& name);

// The first of them that can be read, with its path; none when none can.
struct BuildProgram {
    std::string path;
    std::string bytes;
};
bool readBuildProgram(const std::string& programFolder, const std::string& name, BuildProgram& program);
