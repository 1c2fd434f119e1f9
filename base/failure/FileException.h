#pragma once

#include <string>

// A file that could not be found, opened or written. The code selects one of
// the fixed descriptions the user reads in the error box.
struct FileException {
    enum Code {
        NoError = 0,
        NotFound = 1,
        CannotOpen = 2,
        ReadError = 3,
        SeekError = 4,
        DiskFull = 5,
        EndOfFile = 6,
    };

    FileException(std::string fileName, int code) : fileName(std::move(fileName)), code(code) {}

    const char* description() const;

    std::string fileName;
    int code;
};
