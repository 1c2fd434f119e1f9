#include "engine/Archive.h"

#include "logic/ZipEntryReading.h"

#include <windows.h>

#include <new>

#include "unzip.h"

namespace {

// Bytes of an entry on their way into a file.
class FileSink : public EntrySink {
public:
    explicit FileSink(TemporaryFile& file) : file(file) {}
    bool write(const char* data, std::size_t size) override {
        return file.write(data, static_cast<std::uint32_t>(size));
    }

private:
    TemporaryFile& file;
};

} // namespace

void ZipReaderTraits::release(Handle handle) {
    unzClose(static_cast<unzFile>(handle));
}

bool Archive::open(const std::string& path) {
    close();
    reader.reset(unzOpen(path.c_str()));
    if (!reader) {
        lastStatus = -1;
        return false;
    }
    buffer.reset(new (std::nothrow) char[kBufferSize]);
    if (!buffer) {
        reader.reset();
        lastStatus = -1;
        return false;
    }
    lastStatus = 0;
    return true;
}

void Archive::close() {
    reader.reset();
    buffer.reset();
}

bool Archive::locate(const std::string& entryName) {
    lastStatus = locateEntry(reader.get(), entryName.c_str());
    return lastStatus == UNZ_OK;
}

std::optional<TemporaryFile> Archive::extractInto(const std::string& folder) {
    // Two tries, as a virus scanner may hold a file that was just made.
    std::optional<TemporaryFile> file = TemporaryFile::createIn(folder);
    if (!file) {
        file = TemporaryFile::createIn(folder);
    }
    if (!file) {
        lastStatus = -1;
        return std::nullopt;
    }
    FileSink sink(*file);
    EntryReading reading = readCurrentEntry(reader.get(), sink, buffer.get(), kBufferSize);
    lastStatus = reading.status;
    if (reading.outcome != EntryReading::Whole) {
        return std::nullopt;
    }
    file->setTimeFromDos(reading.dosDateTime);
    // A full disk may show only when the last bytes are flushed.
    if (!file->close()) {
        lastStatus = -1;
        return std::nullopt;
    }
    return file;
}
