#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// Files read or written whole, in one go: the script and the language files,
// the licence and the readme, pictures, setup.log and error.log.

// The bytes of the file at the path, read through File. None when it cannot
// be opened or holds more than `largest` bytes. A file that shrinks while it
// is read gives the bytes that came; `whole`, when given, tells whether every
// byte of its size came.
std::optional<std::string> readWholeFile(const std::string& path,
                                         std::uint64_t largest = std::numeric_limits<std::uint32_t>::max(),
                                         bool* whole = nullptr);

// The bytes of a file another program may hold open for writing (a journal
// whose run still writes it, a record a program appends to); none when it
// cannot be opened.
std::optional<std::string> readSharedWholeFile(const std::string& path);

// Writes the bytes as the whole new content of a file, waiting until they
// are on the disk when asked to. Throws FileException (the path, "The disk
// is full") when the file cannot be created or written.
enum class WriteThrough { No, ToDisk };
void writeWholeFile(const std::string& path, const std::string& bytes, WriteThrough through = WriteThrough::No);
