#include "engine/Archive.h"

#include <windows.h>

#include <cstdio>
#include <new>

#include "unzip.h"

namespace {

unzFile asReader(const ZipReader& reader) {
    return static_cast<unzFile>(reader.get());
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OutputFile = std::unique_ptr<std::FILE, FileCloser>;

std::string folderOf(const std::string& path) {
    std::string::size_type cut = path.rfind('\\');
    return cut == std::string::npos ? "." : path.substr(0, cut);
}

// A new, empty file beside `path`; the empty text when none can be made.
std::string temporaryBeside(const std::string& path) {
    char name[MAX_PATH] = {};
    if (!GetTempFileNameA(folderOf(path).c_str(), "stp", 0, name)) {
        return "";
    }
    return name;
}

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
    lastStatus = unzLocateFile(asReader(reader), entryName.c_str(), 0);
    return lastStatus == UNZ_OK;
}

bool Archive::extractTo(const std::string& path) {
    // Two tries, as a virus scanner may hold a file that was just made.
    std::string temporary = temporaryBeside(path);
    if (temporary.empty()) {
        temporary = temporaryBeside(path);
    }
    if (temporary.empty()) {
        lastStatus = -1;
        return false;
    }
    if (!copyCurrentEntry(temporary)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary.c_str());
        lastStatus = -1;
        return false;
    }
    return true;
}

bool Archive::copyCurrentEntry(const std::string& temporary) {
    unz_file_info info;
    lastStatus = unzGetCurrentFileInfo(asReader(reader), &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (lastStatus != UNZ_OK) {
        return false;
    }
    OutputFile output(std::fopen(temporary.c_str(), "wb"));
    if (!output) {
        output.reset(std::fopen(temporary.c_str(), "wb"));
    }
    if (!output) {
        lastStatus = -1;
        return false;
    }
    lastStatus = unzOpenCurrentFile(asReader(reader));
    if (lastStatus != UNZ_OK) {
        return false;
    }
    for (;;) {
        int got = unzReadCurrentFile(asReader(reader), buffer.get(), static_cast<unsigned>(kBufferSize));
        lastStatus = got < 0 ? got : 0;
        if (got <= 0) {
            break;
        }
        if (std::fwrite(buffer.get(), static_cast<std::size_t>(got), 1, output.get()) != 1) {
            lastStatus = -1;
            break;
        }
    }
    // A full disk may show only when the last bytes are flushed.
    if (std::fclose(output.release()) != 0 && lastStatus == 0) {
        lastStatus = -1;
    }
    if (lastStatus != 0) {
        unzCloseCurrentFile(asReader(reader));
        return false;
    }
    setFileTimeFromDos(temporary, static_cast<std::uint32_t>(info.dosDate));
    // Reports a CRC that does not match the data just read.
    lastStatus = unzCloseCurrentFile(asReader(reader));
    return lastStatus == UNZ_OK;
}

void setFileTimeFromDos(const std::string& path, std::uint32_t dosDateTime) {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) {
        return;
    }
    FILETIME created, accessed, written;
    if (GetFileTime(file.get(), &created, &accessed, &written)) {
        FILETIME local, utc;
        if (DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) &&
            LocalFileTimeToFileTime(&local, &utc)) {
            SetFileTime(file.get(), &utc, &accessed, &utc);
        }
    }
}
