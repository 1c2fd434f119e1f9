#include "setup/handlers/Archive.h"
#include "base/archive/ArchiveFile.h"

#include "base/archive/ZipEntryReading.h"

#include <windows.h>

#include <new>

#include "unzip.h"

namespace {

// Bytes of an entry on their way into a file. A stop asked for ends a large
// entry at its next buffer once a few megabytes have passed since the last
// look at the event: the file is dropped, as a file cut short is. Looking
// at an event is a call to the system (to the server, under Wine: a fifth
// of a millisecond), too dear for every buffer or every small file; the
// installation looks between its lines, and a stop still ends a large entry
// within a few hundredths of a second.
class FileSink : public EntrySink {
public:
    FileSink(TemporaryFile& file, HANDLE stopEvent) : file(file), stopEvent(stopEvent) {}
    bool write(const char* data, std::size_t size) override {
        sinceLook += size;
        if (sinceLook >= kBytesBetweenLooks) {
            sinceLook = 0;
            if (stopEvent && WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0) {
                return false;
            }
        }
        return file.write(data, static_cast<std::uint32_t>(size));
    }

private:
    static constexpr std::size_t kBytesBetweenLooks = 4 * 1024 * 1024;
    TemporaryFile& file;
    HANDLE stopEvent;
    std::size_t sinceLook = 0;
};

} // namespace

void ZipReaderTraits::release(Handle handle) {
    unzClose(static_cast<unzFile>(handle));
}

bool Archive::open(const std::string& path) {
    close();
    reader.reset(openArchiveFile(path));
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
    // Every file line looks an entry up: the directory is read once here
    // rather than walked from its start for each of them.
    index.emplace(reader.get());
    lastStatus = 0;
    return true;
}

void Archive::close() {
    index.reset();
    reader.reset();
    buffer.reset();
}

bool Archive::locate(const std::string& entryName) {
    lastStatus = index ? index->locate(reader.get(), entryName.c_str()) : UNZ_PARAMERROR;
    return lastStatus == UNZ_OK;
}

std::optional<TemporaryFile> Archive::extractInto(const std::string& folder,
                                                  const std::function<void(const std::string&)>& beforeCreating) {
    // Two tries, as a virus scanner may hold a file that was just made.
    std::optional<TemporaryFile> file = TemporaryFile::createIn(folder, beforeCreating);
    if (!file) {
        file = TemporaryFile::createIn(folder, beforeCreating);
    }
    if (!file) {
        lastStatus = -1;
        return std::nullopt;
    }
    if (!fill(*file, TemporaryFile::Flush::ToDisk)) {
        return std::nullopt;
    }
    return file;
}

std::optional<TemporaryFile> Archive::extractAs(const std::string& path) {
    std::optional<TemporaryFile> file = TemporaryFile::createAt(path);
    if (!file) {
        lastStatus = -1;
        return std::nullopt;
    }
    if (!fill(*file, TemporaryFile::Flush::No)) {
        return std::nullopt;
    }
    return file;
}

bool Archive::fill(TemporaryFile& file, TemporaryFile::Flush flush) {
    FileSink sink(file, stopEvent);
    EntryReading reading = readCurrentEntry(reader.get(), sink, buffer.get(), kBufferSize);
    lastStatus = reading.status;
    if (reading.outcome != EntryReading::Whole) {
        return false;
    }
    file.setTimeFromDos(reading.dosDateTime);
    // A file that takes another's place reaches the disk first, so that a
    // crash never trades a whole old file for a part of a new one, and a
    // full disk that shows only when the last bytes are flushed keeps the
    // old file. A new file has no file to lose, and waiting for the disk
    // would cost more than writing it: it is closed as written.
    if (!file.close(flush)) {
        lastStatus = -1;
        return false;
    }
    return true;
}
