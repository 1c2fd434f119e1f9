#pragma once

#include "base/archive/ByteSource.h"
#include "base/archive/ZipEntryReading.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A setup that is one file: a small launching program with the files of the
// installation folder appended after its image, where the loader never looks.
// From the image's end on:
//
//   the solid block: the parts packed solid, one after the other, as one
//     stream, x86 branches made absolute (BranchFilter.h), LZMA-encoded
//   the parts carried as they are, one after the other, nothing between them
//   the table: the block's encoded size (64 bits), CRC-32 of its encoded
//     bytes and decoded size (64 bits); then for each part, in the order of
//     the bytes, its name's length (16 bits), the name (UTF-8, "/" between
//     folders), its size (64 bits), CRC-32 and how it is carried (8 bits: 0
//     as it is, 1 in the solid block)
//   zeros, fewer than eight, so that the file's size is a multiple of eight
//   the trailer (kPackageTrailerSize bytes): the magic, the table's file
//     offset (64 bits), its size, the count of parts, the table's CRC-32 and
//     the CRC-32 of the trailer's own bytes before it
//
// Numbers are little-endian. A signature (the certificate table of the
// security data directory) comes after the trailer, so the end of the package
// is found from the program's headers, not from the end of the file; a signing
// tool may put up to seven zeros before the table. Every byte from the image's
// end to the signature belongs to the block, a part, the table, the padding or
// the trailer, and each of them is checked: whatever was cut off or changed
// there is found.
//
// The reading half is written without exceptions: the launching program,
// which has no C++ runtime of its own, reads its package with it.

constexpr char kPackageMagic[8] = {'S', 'e', 't', 'u', 'p', 'P', 'k', '2'};
constexpr std::size_t kPackageTrailerSize = 32;
// A solid block is decoded whole in memory.
constexpr std::uint64_t kMaxSolidBlock = std::uint64_t{256} << 20;

// setup.exe carries the launching program of its one files as its RCDATA
// resource of this number, built with it; pack takes it from there.
constexpr unsigned kLauncherResourceId = 700;

// One file of the installation folder inside the program.
struct PackagePart {
    std::string name;
    // In the file for a part carried as it is, in the decoded block for a
    // solid one.
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    bool solid = false;
};

// The solid block: where its encoded bytes lie in the file, their CRC, and
// the size they decode to (the solid parts' sizes added up).
struct PackageBlock {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    std::uint64_t decodedSize = 0;
};

struct PackageLayout {
    enum State {
        // A program and nothing after it: its files lie beside it.
        NoPackage,
        // The table and trailer hold together; the parts' own bytes are
        // checked as they are read (copyPart).
        Found,
        // Something was cut off or changed; `problem` says what, for the
        // message the user reads.
        Damaged,
    };
    State state = NoPackage;
    PackageBlock block;
    std::vector<PackagePart> parts;
    std::string problem;
};

// Where the parts of a program's package lie. Reads the headers, the trailer
// and the table only.
PackageLayout readPackageLayout(const ByteSource& file);

// Whether a part may carry that name: it is extracted under it into a folder
// of its own, so it must name a file inside that folder and nothing else, on
// any Windows: UTF-8, relative, "/" between folders, no empty, "." or ".."
// step, no character Windows refuses or drops (a trailing dot or blank), no
// device name (CON, NUL, COM1.txt ...), at most kMaxPartName bytes.
bool isPartName(const std::string& name);
constexpr std::size_t kMaxPartName = 200;

// How reading a part ended.
enum class PartCopy {
    Whole,      // exactly its bytes, with its CRC
    Damaged,    // the bytes could not be read or their CRC differs
    SinkFailed, // the sink refused the bytes
};

// Reads the solid block, checks its CRC and decodes it into `decoded`
// (block.decodedSize bytes). False when the bytes cannot be read, differ, or
// do not decode to exactly that size.
bool decodePackageBlock(const ByteSource& file, const PackageBlock& block, std::string& decoded);

// Whether a solid part's bytes in the decoded block are whole (its CRC).
bool isWholeSolidPart(const PackagePart& part, const std::string& decoded);

// Reads a part carried as it is into the sink, through the caller's buffer,
// and checks its bytes against the part's CRC. The sink sees the bytes before the verdict: a
// caller that keeps them throws them away unless the part is whole.
PartCopy copyPart(const ByteSource& file, const PackagePart& part, EntrySink& sink, char* buffer,
                  std::size_t bufferSize);

// A part as it is packed.
struct PartBytes {
    std::string name;
    std::string bytes;
    bool solid = false;
};

// The program with the parts appended as its package (PackageWriting.cpp). Throws
// std::invalid_argument when the program is no Windows program, is signed
// (unsignedProgram takes the signature off first), carries anything after its
// image already, or when a name is no part name or is given twice.
std::string programWithPackage(const std::string& program, const std::vector<PartBytes>& parts);
