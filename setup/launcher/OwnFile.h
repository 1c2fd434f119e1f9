#pragma once

#include "base/archive/ByteSource.h"
#include "base/system/UniqueHandle.h"

#include <string>

// The launcher's own file, read by place. Nobody may write it while it is
// open, so the bytes checked are the bytes extracted.
class OwnFile : public ByteSource {
public:
    explicit OwnFile(const std::wstring& path);
    bool isOpen() const { return static_cast<bool>(handle); }

    std::uint64_t size() const override { return bytes; }
    bool read(std::uint64_t offset, void* buffer, std::size_t count) const override;

private:
    FileHandle handle;
    std::uint64_t bytes = 0;
};
