#pragma once

#include "base/system/UniqueHandle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A new file beside the file it is made for, in the same folder, removed
// again unless it is put in place or kept. It is created exclusively (a name
// that exists is never reused) and written through the handle that created
// it, so no other program can put its own file under the name between the
// creation and the writing. The folder is the target's own: a file bound for
// a protected folder never passes through one that other users can write.
class TemporaryFile {
public:
    // None when no file could be made in the folder. beforeCreating, when
    // given, hears the name of the file just before it is made (a journal
    // that must know every file a run makes); a name that exists is never
    // passed to it.
    static std::optional<TemporaryFile> createIn(const std::string& folder,
                                                 const std::function<void(const std::string&)>& beforeCreating = {});

    // The file at exactly this name, made new (none when the name exists or
    // the file cannot be made); removed like the others unless kept or
    // moved.
    static std::optional<TemporaryFile> createAt(const std::string& path);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    const std::string& path() const { return filePath; }

    // Appends bytes; false when the system took fewer (a full disk).
    bool write(const void* data, std::uint32_t size);
    // Sets the creation and last-write time from a DOS date and time (date
    // in the high 16 bits) read as local time.
    void setTimeFromDos(std::uint32_t dosDateTime);
    enum class Flush { ToDisk, No };
    // Closes the handle, after waiting for the bytes to reach the disk when
    // asked to; false when the last bytes could not be written. The file
    // stays until it is moved or the object goes.
    bool close(Flush flush = Flush::ToDisk);

    // Puts the file in place of the target in one step, replacing it. On
    // success the object no longer removes anything. Otherwise the system's
    // error code, and the file stays where it is.
    std::optional<std::uint32_t> moveOver(const std::string& target);
    // Leaves the file where it is for good (a move at the next restart takes
    // it from there).
    void keep();

private:
    TemporaryFile(std::string path, FileHandle handle) : filePath(std::move(path)), handle(std::move(handle)) {}

    std::string filePath;
    FileHandle handle;
    bool owned = true;
};
