#pragma once

#include "base/archive/ByteSource.h"

#include <cstdint>
#include <optional>
#include <string>

// Where a Windows program's own bytes end, and where its signature lies. What
// follows the image and comes before the signature is data the loader never
// maps: a package appended to the program lives there.
struct ProgramLayout {
    // The end of the headers, the sections' raw data and a COFF symbol table,
    // whichever lies last.
    std::uint64_t imageEnd = 0;
    // The certificate table of the security data directory: a file offset
    // (not an address) and a size; both 0 in a program that is not signed.
    std::uint64_t certificateOffset = 0;
    std::uint64_t certificateSize = 0;
    // The file offset of that directory's entry (offset, then size), 0 when
    // the optional header has no such entry.
    std::uint64_t securityEntryOffset = 0;

    bool isSigned() const { return certificateSize != 0; }
};

// The layout of a PE32 or PE32+ image; none when the bytes are no such image,
// or when its headers or sections reach past the end of the bytes.
std::optional<ProgramLayout> readProgramLayout(const ByteSource& program);

// The program without its signature: cut before the certificate table, and
// the table's directory entry cleared, as it was before it was signed. A
// program that is not signed comes back as it is. Throws
// std::invalid_argument for bytes that are no program, and for a signature
// that is not the last thing in the file, which no signing tool writes.
std::string unsignedProgram(const std::string& program);

// The bytes of one of the program's resources, its type and name given by
// number, in the first language found; none when the program has no such
// resource or its resource directory does not hold together.
std::optional<std::string> programResource(const std::string& program, unsigned type, unsigned id);
