/*
 * Resolves names against the folder through UTF-8 path conversion and reads or tests them there.
 * reader() turns an unreadable file into a FileException, and archive() returns entries set by
 * replaceArchive before it lists setup.zip.
 */
#include "setupkit/inputs/PackageFolder.h"

#include "setupkit/inputs/FileBytes.h"

#include "base/failure/FileException.h"

#include "base/text/Utf8Path.h"

#include <filesystem>

std::string PackageFolder::pathOf(const std::string& name) const {
    return utf8OfPath(pathOfUtf8(folder) / pathOfUtf8(name));
}

std::optional<std::string> PackageFolder::readFile(const std::string& name) const {
    return readFileBytes(pathOf(name));
}

bool PackageFolder::contains(const std::string& name) const {
    std::error_code ignored;
    // The error code keeps a failing check from throwing; it then counts as no file.
    return std::filesystem::is_regular_file(pathOfUtf8(pathOf(name)), ignored);
}

DocumentReader PackageFolder::reader() const {
    // Captures this, so the folder must outlive every reader it hands out.
    return [this](const std::string& name) {
        std::optional<std::string> bytes = readFile(name);
        if (!bytes) {
            throw FileException(name, FileException::CannotOpen);
        }
        return IniDocument(*bytes);
    };
}

std::optional<std::vector<ArchiveEntryInfo>> PackageFolder::archive() const {
    if (replacement) {
        return replacement;
    }
    if (!contains("setup.zip")) {
        return std::nullopt;
    }
    return listArchive(pathOf("setup.zip"));
}
