/*
 * Builds an IniDocument from a file read whole from the folder. The file is read before the base
 * is constructed, so a file that cannot be read throws FileException and no document is made.
 */
#include "base/system/IniReader.h"

#include "base/failure/FileException.h"
#include "base/system/WholeFile.h"
#include "base/text/Path.h"

namespace {

std::string readScriptFile(const std::string& folder, const std::string& fileName) {
    std::optional<std::string> bytes = readWholeFile(joinPath(folder, fileName.c_str()));
    if (!bytes) {
        throw FileException(fileName, FileException::CannotOpen);
    }
    return std::move(*bytes);
}

} // namespace

IniReader::IniReader(const std::string& folder, const std::string& fileName)
    : IniDocument(readScriptFile(folder, fileName)) {}
