#pragma once

#include <string>

// A minizip reader (an unzFile) over an archive held in memory, closed when
// the object goes. For tests and fuzzing of the entry reading, without files.
class MemoryZip {
public:
    explicit MemoryZip(std::string bytes);
    ~MemoryZip();
    MemoryZip(const MemoryZip&) = delete;
    MemoryZip& operator=(const MemoryZip&) = delete;

    // Null when the bytes are no archive the reader accepts.
    void* reader() const { return zip; }

    struct Stream {
        const std::string* bytes;
        std::size_t position;
    };

private:
    std::string bytes;
    Stream stream;
    void* zip = nullptr;
};
