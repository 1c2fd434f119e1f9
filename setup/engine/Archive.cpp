#include "Archive.h"

#include <windows.h>

#include <cstdio>
#include <new>

#include "unzip.h"

namespace {

unzFile asReader(void* reader) { return static_cast<unzFile>(reader); }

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

Archive::~Archive() { close(); }

bool Archive::open(const std::string& path) {
    close();
    reader = unzOpen(path.c_str());
    if (!reader) {
        lastStatus = -1;
        return false;
    }
    buffer.reset(new (std::nothrow) char[kBufferSize]);
    if (!buffer) {
        unzClose(asReader(reader));
        reader = nullptr;
        lastStatus = -1;
        return false;
    }
    lastStatus = 0;
    return true;
}

void Archive::close() {
    if (reader) {
        unzClose(asReader(reader));
        reader = nullptr;
    }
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
    FILE* output = std::fopen(temporary.c_str(), "wb");
    if (!output) {
        output = std::fopen(temporary.c_str(), "wb");
    }
    if (!output) {
        lastStatus = -1;
        return false;
    }
    lastStatus = unzOpenCurrentFile(asReader(reader));
    if (lastStatus != UNZ_OK) {
        std::fclose(output);
        return false;
    }
    for (;;) {
        int got = unzReadCurrentFile(asReader(reader), buffer.get(), static_cast<unsigned>(kBufferSize));
        lastStatus = got < 0 ? got : 0;
        if (got <= 0) {
            break;
        }
        if (std::fwrite(buffer.get(), static_cast<std::size_t>(got), 1, output) != 1) {
            lastStatus = -1;
            break;
        }
    }
    // A full disk may show only when the last bytes are flushed.
    if (std::fclose(output) != 0 && lastStatus == 0) {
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
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    FILETIME created, accessed, written;
    if (GetFileTime(file, &created, &accessed, &written)) {
        FILETIME local, utc;
        if (DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) &&
            LocalFileTimeToFileTime(&local, &utc)) {
            SetFileTime(file, &utc, &accessed, &utc);
        }
    }
    CloseHandle(file);
}
