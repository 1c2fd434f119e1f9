/*
 * Finds a program of the build by trying, in order, the given folder and a win32 folder beside it,
 * and reads the first candidate that is a regular file and can be read whole.
 */
#include "setupkit/inputs/BuildPrograms.h"

#include "setupkit/inputs/FileBytes.h"

#include "base/text/Utf8Path.h"

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

std::vector<std::string> buildProgramPaths(const std::string& programFolder, const std::string& name) {
    const fs::path folder = pathOfUtf8(programFolder);
    // lexically_normal folds . and .. without touching the disk; e.g. folder a/native and name
    // setup.exe give a/native/setup.exe, then a/win32/setup.exe.
    return {utf8OfPath((folder / name).lexically_normal()),
            utf8OfPath((folder.parent_path() / "win32" / name).lexically_normal())};
}

bool readBuildProgram(const std::string& programFolder, const std::string& name, BuildProgram& program) {
    for (const std::string& path : buildProgramPaths(programFolder, name)) {
        std::error_code failed;
        // A missing path, or an error while checking it, moves on to the next candidate; the error
        // code keeps is_regular_file from throwing.
        if (!fs::is_regular_file(pathOfUtf8(path), failed)) {
            continue;
        }
        if (std::optional<std::string> bytes = readFileBytes(path)) {
            // program is assigned only on success, so on false it keeps what it held.
            program = {path, std::move(*bytes)};
            return true;
        }
    }
    return false;
}
