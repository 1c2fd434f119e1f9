#pragma once

#include "base/archive/ByteSource.h"
#include "base/archive/ZipEntryReading.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A setup that is one file: setup.exe with the files of its installation
// folder appended after its image, where the loader never looks. From the
// image's end on:
//
//   the parts' bytes, one after the other, nothing between them
//   the table: for each part, in the same order, its name's length (16 bits),
//     the name (UTF-8, "/" between folders), its size (64 bits) and CRC-32
//   zeros, fewer than eight, so that the file's size is a multiple of eight
//   the trailer (kTrailerSize bytes): the magic, the table's file offset (64
//     bits), its size, the count of parts, the table's CRC-32 and the CRC-32
//     of the trailer's own bytes before it
//
// Numbers are little-endian. A signature (the certificate table of the
// security data directory) comes after the trailer, so the end of the package
// is found from the program's headers, not from the end of the file; a signing
// tool may put up to seven zeros before the table. Every byte from the image's
// end to the signature belongs to a part, the table, the padding or the
// trailer, and each of them is checked: whatever was cut off or changed there
// is found.

constexpr char kPackageMagic[8] = {'S', 'e', 't', 'u', 'p', 'P', 'k', '1'};
constexpr std::size_t kPackageTrailerSize = 32;

// One file of the installation folder inside the program.
struct PackagePart {
    std::string name;
    std::uint64_t offset = 0; // in the file
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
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

// Reads a part's bytes into the sink, through the caller's buffer, and checks
// them against the part's CRC. The sink sees the bytes before the verdict: a
// caller that keeps them throws them away unless the part is whole.
PartCopy copyPart(const ByteSource& file, const PackagePart& part, EntrySink& sink, char* buffer,
                  std::size_t bufferSize);

// A part as it is packed.
struct PartBytes {
    std::string name;
    std::string bytes;
};

// The program with the parts appended as its package. Throws
// std::invalid_argument when the program is no Windows program, is signed
// (unsignedProgram takes the signature off first), carries anything after its
// image already, or when a name is no part name or is given twice.
std::string programWithPackage(const std::string& program, const std::vector<PartBytes>& parts);
