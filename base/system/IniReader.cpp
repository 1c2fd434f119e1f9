#include "base/system/IniReader.h"

#include "base/failure/FileException.h"
#include "base/system/File.h"

IniReader::IniReader(const std::string& folder, const std::string& fileName)
    : IniDocument(readFile(folder, fileName)) {}

std::string IniReader::readFile(const std::string& folder, const std::string& fileName) {
    File file;
    if (!file.open(folder.c_str(), fileName.c_str(), File::ReadExisting)) {
        throw FileException(fileName, FileException::CannotOpen);
    }
    std::uint32_t size = 0;
    file.size(size);
    std::string bytes(size, '\0');
    std::uint32_t got = 0;
    // A short read is not an error: the text read so far is what the file holds.
    file.read(bytes.data(), size, got);
    bytes.resize(got);
    return bytes;
}
