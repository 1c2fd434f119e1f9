#pragma once

#include "base/archive/ZipEntryReading.h"

#include <string>

// Keeps the bytes of an archive entry in memory.
struct StringSink : EntrySink {
    bool write(const char* data, std::size_t size) override {
        bytes.append(data, size);
        return true;
    }
    std::string bytes;
};
