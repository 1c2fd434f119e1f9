#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Bytes read by their place, from a file or from memory: a program that
// carries its package may be far larger than what should be held at once.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // False when the range does not lie within the bytes or cannot be read.
    virtual bool read(std::uint64_t offset, void* buffer, std::size_t count) const = 0;
};

// Bytes held in a string owned by the caller, which outlives the source.
class StringBytes : public ByteSource {
public:
    explicit StringBytes(const std::string& bytes) : bytes(bytes) {}
    std::uint64_t size() const override { return bytes.size(); }
    bool read(std::uint64_t offset, void* buffer, std::size_t count) const override {
        if (offset > bytes.size() || count > bytes.size() - offset) {
            return false;
        }
        if (count != 0) {
            std::memcpy(buffer, bytes.data() + offset, count);
        }
        return true;
    }

private:
    const std::string& bytes;
};
