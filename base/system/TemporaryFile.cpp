#include "base/system/TemporaryFile.h"

#include "base/system/WideText.h"
#include "base/text/Numbers.h"
#include "base/text/Path.h"

#include <windows.h>

#include <atomic>

namespace {

// Names differ between the files of one run by a counter, and between runs by
// the process and the time; a name that exists is passed over.
std::string candidateName(unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    return "~stp" + hexadecimalText(GetCurrentProcessId() & 0xFFFFu, 4) +
           hexadecimalText((counter++ + attempt) & 0xFFFFu, 4) + hexadecimalText(GetTickCount() & 0xFFFFu, 4) + ".tmp";
}

constexpr unsigned kAttempts = 100;

// CREATE_NEW fails for a name that exists: the file is ours alone. Others may
// read it (version readers open it by name) but not write or replace it
// while it is open.
FileHandle createNew(const std::string& path) {
    return FileHandle(CreateFileW(widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}

} // namespace

std::optional<TemporaryFile> TemporaryFile::createAt(const std::string& path) {
    FileHandle file = createNew(path);
    if (!file)
        return std::nullopt;
    return TemporaryFile(path, std::move(file));
}

std::optional<TemporaryFile> TemporaryFile::createIn(const std::string& folder,
                                                     const std::function<void(const std::string&)>& beforeCreating) {
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path = joinPath(folder.empty() ? "." : folder, candidateName(attempt).c_str());
        if (beforeCreating) {
            if (GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES)
                continue;
            beforeCreating(path);
        }
        FileHandle file = createNew(path);
        if (file)
            return TemporaryFile(std::move(path), std::move(file));
        DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return std::nullopt; // no folder, no right to write there: another name will not help
    }
    return std::nullopt;
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : filePath(std::move(other.filePath)), handle(std::move(other.handle)), owned(other.owned) {
    other.owned = false;
}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        handle.reset();
        if (owned)
            DeleteFileW(widen(filePath).c_str());
        filePath = std::move(other.filePath);
        handle = std::move(other.handle);
        owned = other.owned;
        other.owned = false;
    }
    return *this;
}

TemporaryFile::~TemporaryFile() {
    handle.reset();
    if (owned)
        DeleteFileW(widen(filePath).c_str());
}

bool TemporaryFile::write(const void* data, std::uint32_t size) {
    DWORD written = 0;
    return handle && WriteFile(handle.get(), data, size, &written, nullptr) && written == size;
}

void TemporaryFile::setTimeFromDos(std::uint32_t dosDateTime) {
    FILETIME local, utc;
    if (handle && DosDateTimeToFileTime(HIWORD(dosDateTime), LOWORD(dosDateTime), &local) &&
        LocalFileTimeToFileTime(&local, &utc))
        SetFileTime(handle.get(), &utc, nullptr, &utc);
}

bool TemporaryFile::close(Flush flush) {
    if (!handle)
        return true;
    bool flushed = flush == Flush::No || FlushFileBuffers(handle.get()) != FALSE;
    handle.reset();
    return flushed;
}

std::optional<std::uint32_t> TemporaryFile::moveOver(const std::string& target) {
    close();
    if (!MoveFileExW(widen(filePath).c_str(), widen(target).c_str(), MOVEFILE_REPLACE_EXISTING))
        return GetLastError();
    owned = false;
    return std::nullopt;
}

void TemporaryFile::keep() {
    close();
    owned = false;
}
